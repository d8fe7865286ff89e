#pragma once
// A picture shown on a hit, or carried by a buff, with its view settings.
//
// Hit skins are read tolerantly: a cell that is not valid JSON, or a skin
// object the reader cannot use, ends the reading quietly with the skins read
// so far (a plain name in the cell gives no skin at all). A picture never
// stops a table from loading.

#include <string>
#include <string_view>
#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

enum class HitType : int { Hit = 1, Buff = 2 };
enum class ValignType : int { None = 0, Top = 1, Bottom = 2 };

class HitSkin {
 public:
  HitType m_type = HitType::Hit;
  std::string m_skin;
  std::vector<std::string> m_animation;
  float m_fHeight = 80.0f;
  Fix64 m_skinBodyWidth;
  Fix64 m_skinHeight;
  Fix64 m_skinY;
  float m_fScale = 0.0f;
  bool m_bPng = false;
  bool m_bHide = false;
  bool m_bLoop = false;
  bool m_bDisappear = false;
  bool m_bParent = false;
  bool m_bAdd = true;
  ValignType m_valign = ValignType::None;

  explicit HitSkin(HitType type) : m_type(type) {}

  // The skins of a target rule's hit-skin cell: {"hit": ..., "buff": {"skin": [names], ...}}.
  static std::vector<HitSkin> GetHitSkin(std::string_view text);

  // Fills the skin from a JSON object's text; text that is not a JSON object
  // becomes the skin's name. Returns the skin.
  HitSkin& Create(std::string_view text);
  // The same, then the name.
  HitSkin& Create(std::string_view text, std::string skin);

  bool IsNull() const { return m_skin.empty(); }

 private:
  // False when a value of the object cannot be used; the fields read before
  // it keep their values.
  bool fill(std::string_view text);
  void fillOrThrow(std::string_view text);
};

}  // namespace HotFix_Common
