// The guided battle's prompt as its dialogue screen reads it, and the
// player's dismissal it reports back. A dismissal names the prompt it
// answers, so a second click on the same prompt, or one after it went,
// moves the script no further.

#include "NativeCalls.g.h"
#include "maps/navhelp/NavHelpUtils.h"

namespace app::native::NavHelp {
namespace {

using HotFix_Common::NavHelpUtils;

const HotFix_Common::NavHelpBuilder* open() {
  const NavHelpUtils& utils = NavHelpUtils::Instance();
  return utils.PromptOpen() ? utils.Builder.get() : nullptr;
}

}  // namespace

std::int64_t Serial() { return static_cast<std::int64_t>(NavHelpUtils::Instance().OpenSerial()); }

std::string Text() {
  const auto* b = open();
  return b ? b->ShownText() : std::string();
}

bool Npc() {
  const auto* b = open();
  return b && b->npc.has_value();
}

bool HasSpritePosition() {
  const auto* b = open();
  return b && b->spritePosition.Given();
}

float SpriteX() {
  const auto* b = open();
  return b && b->spritePosition.Given() ? b->spritePosition.x : 0.0f;
}

float SpriteY() {
  const auto* b = open();
  return b && b->spritePosition.Given() ? b->spritePosition.y : 0.0f;
}

bool Touch() {
  const auto* b = open();
  return b && b->Touch;
}

bool Dismiss(std::int64_t serial) {
  if (serial <= 0) return false;
  return NavHelpUtils::Instance().Dismiss(static_cast<std::uint64_t>(serial));
}

}  // namespace app::native::NavHelp
