#pragma once
// The version label: every rendered frame its text becomes the application
// version, " build " and the resource version ("1.29 build 240620.2"), so it
// follows an update made while it shows.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

class ShowVersion {
 public:
  using SetText = std::function<void(std::string_view)>;

  explicit ShowVersion(SetText setText) : m_setText(std::move(setText)) {}

  void Update() {
    if (m_setText) m_setText(Text());
  }
  static std::string Text();

 private:
  SetText m_setText;
};

}  // namespace app
