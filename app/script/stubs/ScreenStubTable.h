#pragma once
// The screens the client hosts, one row per stub component, made from
// app/script/screens.json: the stub's name, the script facade it makes, when
// it steps the facade, and the extras of a few rows.

#include <cstdint>
#include <span>
#include <string_view>

namespace app {

enum class StubHook : std::uint8_t {
  None,
  EveryFrame,       // the ordinary per-frame callback
  AfterEveryFrame,  // after every ordinary per-frame callback of the frame
};

struct ScreenStubRow {
  std::string_view stub;    // "MainUI"
  std::string_view facade;  // "HotFix_View.MainFacade"
  StubHook hook;
  std::string_view music;       // played looped once the facade is made
  std::string_view startMusic;  // played looped in the start step
  bool domainOptional;          // no script domain: the stub stays idle, no error
};

std::span<const ScreenStubRow> ScreenStubRows();
// The row of that stub; null when there is none.
const ScreenStubRow* FindScreenStub(std::string_view stub);

}  // namespace app
