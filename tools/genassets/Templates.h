#pragma once
// The sample object templates: node trees in the template format of
// view/assets/ObjectTemplate.h, over the generated pictures.

#include <nlohmann/json.hpp>

#include <string>

namespace genassets {

// A dialogue button below a screen canvas: centred at the bottom of its
// parent, kButtonWidth x kButtonHeight, the picture `sprite`
// ("bundle:asset") under a white label.
nlohmann::ordered_json ButtonTemplate(const std::string& name, const std::string& sprite, const std::string& label);

}  // namespace genassets
