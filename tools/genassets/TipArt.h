#pragma once
// The battle's image tips ("bt_tips_1" .. "bt_tips_6", "bt_surrender_1" and
// "bt_surrender_2"): a dark banner with a pictogram and the tip's number.

#include <array>
#include <string_view>

#include "tools/genassets/Canvas.h"

namespace genassets {

const std::array<const char*, 8>& TipNames();
Canvas TipBanner(std::string_view name);

}  // namespace genassets
