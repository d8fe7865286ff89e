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

// The battle's templates (BattlePrefabs.cpp). Layers as the battle camera
// sees them: effects and unit frames 15, the mini-map's boxes 16.
constexpr int kEffectLayer = 15;
constexpr int kMiniMapBoxLayer = 16;
// A bar is kBarWidth x kBarHeight canvas units at kBarScale world units each.
constexpr float kBarWidth = 100, kBarHeight = 12, kBarInset = 1.5f, kBarScale = 0.012f;
constexpr float kMiniMapBoxSize = 1.4f;

// The frame every unit's view loads: "Canvas/pnlSliderList" with the bars
// "sliderHp", "sliderDuration", "sliderStrength" (each "Background" and
// "Fill Area/Fill"), "MiniMapBox" and "HitPoint".
nlohmann::ordered_json UnitFrameTemplate();
// A flying number: "Canvas/Text" in a colour.
nlohmann::ordered_json FloatNumberTemplate(const std::string& name, const std::string& colour);
// An icon and a number: "Canvas/Image" and "Canvas/<textName>".
nlohmann::ordered_json FloatImageTextTemplate(const std::string& name, const std::string& textName);
nlohmann::ordered_json HeroShadowTemplate(const std::string& name, const std::string& colour);
nlohmann::ordered_json GroundRingTemplate(const std::string& name, const std::string& sprite, float size);
// A burst of the shared flipbook "fx_burst", tinted, `size` world units.
nlohmann::ordered_json BurstTemplate(const std::string& name, const std::string& colour, float size);
struct ShotLook {
  std::string sprite;  // "bundle:asset"
  std::string path;    // "straight", "arc" or "beam"
  std::string colour;
  float width = 0.5f, height = 0.5f;
  bool lying = false;  // along the flight, else facing the camera
};
nlohmann::ordered_json ShotTemplate(const std::string& name, const ShotLook& look);

}  // namespace genassets
