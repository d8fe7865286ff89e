#pragma once
// What the prompt widget shows: a point on screen, a text and a link, kept
// for the scripts. Made on first use (from any thread); read and written on
// the main thread.

#include <string>

#include "view/core/Math.h"

namespace app {

class PromptData {
 public:
  static PromptData& Instance();

  // Stores the three values; bUpdate stays as it is.
  void setData(view::Vec3 point, std::string text, std::string url);

  view::Vec3 point;
  std::string url;
  std::string text;
  bool bUpdate = false;

 private:
  PromptData() = default;
};

}  // namespace app
