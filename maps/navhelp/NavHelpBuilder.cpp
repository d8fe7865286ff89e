/*
 * Fills in the fields of one prompt and hands it to the prompt service. Each setter overwrites the
 * earlier value and returns the same builder, so the setters can be chained in any order, with
 * Show called once the prompt is complete.
 */
#include "maps/navhelp/NavHelpBuilder.h"

#include <utility>

#include "maps/navhelp/NavHelpUtils.h"

namespace HotFix_Common {

NavHelpBuilder& NavHelpBuilder::SetClickPosition(float x, float y, int width, int height) {
  clickPosition.postion = {x, y};
  clickPosition.width = width;
  clickPosition.height = height;
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetClickEvent(std::string ev) {
  ClickEvent = std::move(ev);
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetSpritePosition(float x, float y) {
  spritePosition = {x, y};
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetCallback(CallBack cb) {
  callback = std::move(cb);
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetTouch(bool touch) {
  Touch = touch;
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetSkip(bool skip) {
  Skip = skip;
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetSkipCallback(CallBack cb) {
  skipCallback = std::move(cb);
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetNPC(std::string skin, std::string name, std::string text, NPCDirection direction) {
  npc = NavNPC{std::move(skin), std::move(name), std::move(text), direction};
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetText(std::string text) {
  Text = std::move(text);
  return *this;
}

NavHelpBuilder& NavHelpBuilder::SetSave(bool save, int index) {
  Save = save;
  Index = index;
  return *this;
}

// Shares ownership of the next prompt, so holding the first keeps the whole chain alive.
NavHelpBuilder& NavHelpBuilder::SetNextBuilder(std::shared_ptr<NavHelpBuilder> builder) {
  NextBuilder = std::move(builder);
  return *this;
}

// shared_from_this needs a shared pointer that already owns the builder, as Make provides. The
// service keeps its own share, so the prompt outlives the expression that built it.
void NavHelpBuilder::Show() { NavHelpUtils::Instance().Show(shared_from_this()); }

}  // namespace HotFix_Common
