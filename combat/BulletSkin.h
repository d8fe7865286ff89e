#pragma once
// How a target rule's shot looks and behaves: its picture, and whether it is
// a fan of line bullets or splits when it hits.

#include <string>
#include <string_view>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

enum class BulletType : int { None = 0, SINGLE = 1, LINE = 2, SPLIT = 3 };
enum class SplitType : int { None = 0, Angle = 1, Nearest = 2 };

class BulletSkin {
 public:
  // The launch point's offset from the maker, in world units (presentation
  // floats: it moves the launch height of a view).
  struct Offset {
    float x = 0.0f;
    float y = 0.0f;
  };

  // A skin without "split" keeps None and counts as a single-target skin.
  BulletType m_type = BulletType::None;
  std::string m_skin;
  bool m_bPng = false;
  std::string m_hit;
  Offset m_offset;
  std::vector<int> m_split;
  std::vector<int> m_hitSplit;
  Fix64 m_hitSplitHurt = Fix64::One;
  SplitType m_hitSplitType = SplitType::Angle;

  BulletSkin() = default;
  // A JSON object (or its text); empty text gives the defaults. Unlike hit
  // skins, a malformed bullet skin fails the table: it changes the battle.
  BulletSkin(const Json& cell, TableWhere where);
  explicit BulletSkin(std::string_view text);

  BulletType Type() const { return m_type; }
  const std::string& Skin() const { return m_skin; }
  bool Png() const { return m_bPng; }
  const std::string& Hit() const { return m_hit; }
  const Offset& GetOffset() const { return m_offset; }
  const std::vector<int>& Split() const { return m_split; }
  const std::vector<int>& HitSplit() const { return m_hitSplit; }
  Fix64 HitSplitHurt() const { return m_hitSplitHurt; }
  SplitType HitSplitType() const { return m_hitSplitType; }
};

}  // namespace HotFix_Common
