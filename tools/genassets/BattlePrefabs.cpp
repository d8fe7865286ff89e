// The battle's object templates: the unit frame with its bars, mini-map box
// and hit point; the floating numbers and icons; the hero's shadow; the
// puppeteer's circle; the hit effects and heal bursts; one shot per name the
// skills give, flying straight, in an arc or as a beam.

#include <string>

#include "tools/genassets/Templates.h"

namespace genassets {
namespace {

using Json = nlohmann::ordered_json;

Json Rect(std::initializer_list<float> anchorMin, std::initializer_list<float> anchorMax,
          std::initializer_list<float> size, std::initializer_list<float> pivot = {0.5f, 0.5f}) {
  return Json{{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"size", size}};
}

Json Stretch() { return Rect({0, 0}, {1, 1}, {0, 0}); }

Json Image(const std::string& sprite) {
  return Json{{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}};
}

// A bar of the frame: its back, and the fill the slider stretches to its value.
Json Bar(const std::string& name, const std::string& fill) {
  const Json back = {{"name", "Background"}, {"rect", Stretch()}, {"components", Json::array({Image("images/battle:bt_bar_back")})}};
  const Json fillNode = {{"name", "Fill"}, {"rect", Stretch()}, {"components", Json::array({Image(fill)})}};
  const Json area = {{"name", "Fill Area"},
                     {"rect", Rect({0, 0}, {1, 1}, {-2.0f * kBarInset, -2.0f * kBarInset})},
                     {"children", Json::array({fillNode})}};
  return Json{{"name", name},
              {"rect", Rect({0, 0}, {1, 0}, {0, kBarHeight}, {0.5f, 0})},
              {"components", Json::array({{{"type", "Slider"}, {"fill", "Fill Area/Fill"}, {"interactable", false}}})},
              {"children", Json::array({back, area})}};
}

// A world canvas of `width` x `height` canvas units at `scale` world units
// each; its views turn it to face the battle camera.
Json WorldCanvas(float width, float height, float scale, Json children) {
  return Json{{"name", "Canvas"},
              {"scale", {scale, scale, scale}},
              {"rect", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {0.5f, 0})},
              {"components", Json::array({{{"type", "Canvas"}, {"mode", "world"}}})},
              {"children", std::move(children)}};
}

Json Template(Json root) { return Json{{"template", 1}, {"root", std::move(root)}}; }

Json Text(const std::string& name, const std::string& colour, int size) {
  return Json{{"name", name},
              {"rect", Stretch()},
              {"components", Json::array({{{"type", "Text"}, {"text", ""}, {"size", size}, {"align", "MiddleCenter"},
                                           {"colour", colour}, {"raycastTarget", false}}})}};
}

}  // namespace

Json UnitFrameTemplate() {
  const Json panel = {{"name", "pnlSliderList"},
                      {"rect", Stretch()},
                      {"children", Json::array({Bar("sliderHp", "images/battle:bt_hp_bar1"),
                                                Bar("sliderDuration", "images/battle:bt_duration_bar"),
                                                Bar("sliderStrength", "images/battle:bt_strength_bar")})}};
  const Json box = {{"name", "MiniMapBox"},
                    {"layer", kMiniMapBoxLayer},
                    {"position", {0, 0.1, 0}},
                    {"components", Json::array({{{"type", "Sprite"},
                                                 {"sprite", "materials:FriendMaterial"},
                                                 {"facing", "ground"},
                                                 {"size", {kMiniMapBoxSize, kMiniMapBoxSize}}}})}};
  return Template({{"name", "unit"},
                   {"layer", kEffectLayer},
                   {"children", Json::array({WorldCanvas(kBarWidth, 3 * kBarHeight, kBarScale, Json::array({panel})), box,
                                             {{"name", "HitPoint"}}})}});
}

Json FloatNumberTemplate(const std::string& name, const std::string& colour) {
  return Template({{"name", name},
                   {"layer", kEffectLayer},
                   {"children", Json::array({WorldCanvas(160, 48, 0.012f, Json::array({Text("Text", colour, 40)}))})}});
}

Json FloatImageTextTemplate(const std::string& name, const std::string& textName) {
  const Json image = {{"name", "Image"},
                      {"rect", Rect({0, 0.5f}, {0, 0.5f}, {40, 40}, {0, 0.5f})},
                      {"components", Json::array({Image("images/battle:atk_damage_up")})}};
  Json text = Text(textName, "#ffffff", 32);
  text["rect"] = Rect({0, 0}, {1, 1}, {-44, 0}, {1, 0.5f});
  return Template({{"name", name},
                   {"layer", kEffectLayer},
                   {"children", Json::array({WorldCanvas(140, 48, 0.012f, Json::array({image, text}))})}});
}

// The shadow's root stands where a projector would, 2 above the hero's
// feet; the dark ellipse lies on the ground below it.
Json HeroShadowTemplate(const std::string& name, const std::string& colour) {
  const Json decal = {{"name", "Decal"},
                      {"position", {0, -1.98, 0}},
                      {"components", Json::array({{{"type", "Sprite"}, {"colour", colour}, {"facing", "ground"},
                                                   {"size", {1.4, 0.8}}}})}};
  return Template({{"name", name}, {"layer", kEffectLayer}, {"children", Json::array({decal})}});
}

Json GroundRingTemplate(const std::string& name, const std::string& sprite, float size) {
  return Template({{"name", name},
                   {"layer", kEffectLayer},
                   {"components", Json::array({{{"type", "Sprite"}, {"sprite", sprite}, {"facing", "ground"},
                                                {"size", {size, size}}}})}});
}

Json BurstTemplate(const std::string& name, const std::string& colour, float size) {
  return Template({{"name", name},
                   {"layer", kEffectLayer},
                   {"scale", {size, size, size}},
                   {"components", Json::array({{{"type", "Sprite"}, {"colour", colour}, {"material", "additive"}},
                                               {{"type", "Flipbook"}, {"flipbook", "fx_burst"}, {"animation", "animation"},
                                                {"loop", false}},
                                               {{"type", "JSCModify"}}})}});
}

// The picture sits on "model": a dot faces the camera; an arrow or a beam
// lies along the flight (the mover turns the root to it, and stretches a
// beam's model to its length).
Json ShotTemplate(const std::string& name, const ShotLook& look) {
  Json picture = {{"type", "Sprite"}, {"sprite", look.sprite}, {"colour", look.colour}, {"size", {look.width, look.height}}};
  Json model = {{"name", "model"}};
  if (look.path == "beam") picture["material"] = "additive";
  if (look.lying) {
    picture["facing"] = "ground";
    model["rotation"] = {0, -90, 0};
  }
  model["components"] = Json::array({picture});
  return Template({{"name", name},
                   {"layer", kEffectLayer},
                   {"components", Json::array({{{"type", "ProjectileMover"}, {"path", look.path}}})},
                   {"children", Json::array({model})}});
}

}  // namespace genassets
