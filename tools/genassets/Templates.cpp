/*
 * Builds the JSON tree of a dialogue button: a root with the picture and the Button component, and
 * one Text child for the label.
 */
#include "tools/genassets/Templates.h"

#include "tools/genassets/Art.h"

namespace genassets {

nlohmann::ordered_json ButtonTemplate(const std::string& name, const std::string& sprite, const std::string& label) {
  using Json = nlohmann::ordered_json;
  // Anchors at (0, 0) and (1, 1) with size 0 stretch the label over the whole button, so it
  // follows a change of the button's size.
  const Json text = {{"name", "Text"},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                     {"components", Json::array({{{"type", "Text"},
                                                  {"text", label},
                                                  {"size", 36},
                                                  {"align", "MiddleCenter"},
                                                  {"colour", "#ffffff"}}})}};
  const Json root = {
      {"name", name},
      {"position", {0, 60, 0}},
      {"rect",
       {{"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 0}}, {"pivot", {0.5, 0}}, {"size", {kButtonWidth, kButtonHeight}}}},
      {"components", Json::array({{{"type", "Image"}, {"sprite", sprite}}, {{"type", "Button"}}})},
      {"children", Json::array({text})}};
  return Json{{"template", 1}, {"root", root}};
}

}  // namespace genassets
