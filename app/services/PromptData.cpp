/*
 * Keeps one prompt for the whole process; each setData overwrites the previous point, text and
 * url.
 */
#include "app/services/PromptData.h"

#include <utility>

namespace app {

PromptData& PromptData::Instance() {
  static PromptData instance;
  return instance;
}

void PromptData::setData(view::Vec3 point_, std::string text_, std::string url_) {
  point = point_;
  text = std::move(text_);
  url = std::move(url_);
}

}  // namespace app
