#pragma once
// One prompt of the guided battle's dialogue: what the dialogue screen shows
// (a text bubble, a speaking character, a click area) and what runs when the
// player dismisses or skips it. Prompts form a chain through NextBuilder;
// the setters return the builder, so a prompt is written as one expression:
//
//   NavHelpBuilder::Make()->SetNPC("Widow", "", text, NPCDirection::Left)
//       .SetSkip(false).SetTouch(true).SetCallback([this] { Resume(); });
//
// The simulation only fills builders; the dialogue screen reads them.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace HotFix_Common {

enum class NPCDirection { Left = 1, Right = 2 };

// A position nobody gave: both coordinates at minus infinity.
struct NavHelpPoint {
  float x = -std::numeric_limits<float>::infinity();
  float y = -std::numeric_limits<float>::infinity();
  bool Given() const { return x != -std::numeric_limits<float>::infinity(); }
};

struct ClickPosition {
  NavHelpPoint postion;
  int width = 0;
  int height = 0;
};

struct NavNPC {
  std::string Skin;
  std::string Name;
  std::string Text;
  NPCDirection Direction = NPCDirection::Left;
};

class NavHelpBuilder : public std::enable_shared_from_this<NavHelpBuilder> {
 public:
  using CallBack = std::function<void()>;

  // Builders live in shared pointers: a chain holds its next prompt, and the
  // dialogue keeps the prompt it shows.
  static std::shared_ptr<NavHelpBuilder> Make() { return std::shared_ptr<NavHelpBuilder>(new NavHelpBuilder()); }

  ClickPosition clickPosition;
  NavHelpPoint spritePosition;
  CallBack callback;
  bool Skip = true;
  CallBack skipCallback;
  std::string Text;
  bool Touch = false;
  std::optional<NavNPC> npc;
  std::shared_ptr<NavHelpBuilder> NextBuilder;
  std::optional<std::string> ClickEvent;
  bool Save = false;
  int Index = 0;

  NavHelpBuilder& SetClickPosition(float x, float y, int width, int height);
  NavHelpBuilder& SetClickEvent(std::string ev);
  NavHelpBuilder& SetSpritePosition(float x, float y);
  NavHelpBuilder& SetCallback(CallBack cb);
  NavHelpBuilder& SetTouch(bool touch);
  NavHelpBuilder& SetSkip(bool skip);
  NavHelpBuilder& SetSkipCallback(CallBack cb);
  // A second call replaces the first character.
  NavHelpBuilder& SetNPC(std::string skin, std::string name, std::string text, NPCDirection direction);
  NavHelpBuilder& SetText(std::string text);
  NavHelpBuilder& SetSave(bool save, int index);
  NavHelpBuilder& SetNextBuilder(std::shared_ptr<NavHelpBuilder> builder);
  // Hands the prompt to the dialogue (NavHelpUtils::Instance().Show).
  void Show();

  // What the prompt says: the character's line, else its text.
  const std::string& ShownText() const { return npc ? npc->Text : Text; }

 private:
  NavHelpBuilder() = default;
};

using NavHelpBuilderPtr = std::shared_ptr<NavHelpBuilder>;

}  // namespace HotFix_Common
