// The component types object templates know without registration.

#include <array>
#include <memory>

#include "battle/ports/LogTools.h"
#include "view/anim/Flipbook.h"
#include "view/assets/ObjectTemplate.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Button.h"
#include "view/ui/Canvas.h"
#include "view/ui/Joystick.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace view {

namespace {

// One of a few names, as an enumeration value.
template <class E, std::size_t N>
E Choice(const JsonAt& at, std::string_view key, E fallback, const std::array<std::pair<const char*, E>, N>& names) {
  // An absent key gives the fallback, but a present one must match a name exactly, case included;
  // a misspelling is refused and never falls back.
  const auto m = at.Member(key);
  if (!m) return fallback;
  for (const auto& [name, value] : names)
    if (m->String() == name) return value;
  // Gathers the names for the error, such as "horizontal, vertical, radial". Fail has to throw,
  // since no value is returned after it.
  std::string allowed;
  for (const auto& [name, value] : names) allowed += std::string(allowed.empty() ? "" : ", ") + name;
  m->Fail("expected one of " + allowed);
}

Material ParseMaterial(const JsonAt& at) {
  return Choice<Material, 3>(at, "material", Material::Textured,
                             {{{"textured", Material::Textured}, {"grey", Material::Grey}, {"additive", Material::Additive}}});
}

// A node named by a path below `from`, after the whole tree exists; a path
// that names nothing logs one line and leaves the reference empty.
void ResolveLater(TemplateBuild& build, NodeHandle from, std::string path, std::function<void(NodeHandle)> set) {
  // No path means no step at all: set is not called and the component keeps its own initial
  // reference.
  if (path.empty()) return;
  // The step holds the scene and not the TemplateBuild, and owns its path and setter, because it
  // runs after the builder that queued it has returned.
  build.afterTree.push_back([&scene = build.scene, from, path = std::move(path), set = std::move(set)] {
    const NodeHandle n = scene.Find(from, path);
    if (!n) HotFix_Common::LogTools::LogError("template: no node \"" + path + "\" below \"" + scene.Name(from) + "\"");
    set(n);
  });
}

// Shows the pattern of the parsers here: read and check the members into locals while the JSON
// exists, then return a function that creates the component on a given node.
ComponentBuilder ParseCanvas(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "mode", "sortingOrder"});
  const auto mode = Choice<CanvasMode, 2>(at, "mode", CanvasMode::ScreenSpace,
                                          {{{"screen", CanvasMode::ScreenSpace}, {"world", CanvasMode::World}}});
  const int order = at.Integer("sortingOrder", 0);
  // Captures plain copies. The JSON document is local to ParseTemplate and gone by the time this
  // runs, so nothing read through `at` may be left for later. The same function runs again for
  // each instance of the template.
  return [=](TemplateBuild& b, NodeHandle n) {
    if (auto* c = b.scene.Add<Canvas>(n)) {
      c->mode = mode;
      c->sortingOrder = order;
    }
  };
}

ComponentBuilder ParseCanvasScaler(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "reference", "match"});
  const Vec2 reference = at.Vector2("reference", {1280, 720});
  const float match = at.Number("match", 0);
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* s = b.scene.Add<CanvasScaler>(n);
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
  };
}

ComponentBuilder ParseImage(const JsonAt& at, TemplateResources& resources) {
  at.OnlyMembers({"type", "sprite", "colour", "raycastTarget", "material", "nativeSize", "fill"});
  const auto spriteName = at.Member("sprite");
  // The lookup happens once, while parsing, and each instance gets a copy of the frame. Without a
  // "sprite" member nothing is looked up, so the image has an empty frame and not the placeholder.
  const SpriteFrame sprite = spriteName ? resources.Sprite(spriteName->String()) : SpriteFrame{};
  const Color colour = at.Colour("colour", Color::White());
  const bool raycast = at.Bool("raycastTarget", true);
  const Material material = ParseMaterial(at);
  const bool nativeSize = at.Bool("nativeSize", false);
  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;
  bool clockwise = true;
  // The presence of "fill" alone makes the image a filled one: an empty object gives horizontal,
  // origin 0, amount 1, clockwise. Without it the fill values below are still assigned, but the
  // type stays Simple.
  if (const auto fill = at.Member("fill")) {
    fill->OnlyMembers({"method", "origin", "amount", "clockwise"});
    type = ImageType::Filled;
    method = Choice<FillMethod, 3>(*fill, "method", FillMethod::Horizontal,
                                   {{{"horizontal", FillMethod::Horizontal},
                                     {"vertical", FillMethod::Vertical},
                                     {"radial", FillMethod::Radial360}}});
    origin = fill->Integer("origin", 0);
    amount = fill->Number("amount", 1);
    clockwise = fill->Bool("clockwise", true);
  }
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* img = b.scene.Add<UiImage>(n);
    if (!img) return;
    img->sprite = sprite;
    img->colour = colour;
    img->raycastTarget = raycast;
    img->material = material;
    img->type = type;
    img->fillMethod = method;
    img->fillOrigin = origin;
    img->fillAmount = amount;
    img->fillClockwise = clockwise;
    // Comes after the sprite is assigned, since a native size has to come from the sprite.
    if (nativeSize) img->SetNativeSize();
  };
}

ComponentBuilder ParseText(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "text", "size", "align", "colour", "lineSpacing", "wrap", "raycastTarget"});
  const std::string text = at.String("text", "");
  TextStyle style;
  // The default size is TextStyle's own; line spacing and wrap below get theirs from this parser,
  // whatever TextStyle starts with.
  style.size = at.Number("size", style.size);
  style.align = Choice<TextAlign, 9>(at, "align", TextAlign::UpperLeft,
                                     {{{"UpperLeft", TextAlign::UpperLeft},
                                       {"UpperCenter", TextAlign::UpperCenter},
                                       {"UpperRight", TextAlign::UpperRight},
                                       {"MiddleLeft", TextAlign::MiddleLeft},
                                       {"MiddleCenter", TextAlign::MiddleCenter},
                                       {"MiddleRight", TextAlign::MiddleRight},
                                       {"LowerLeft", TextAlign::LowerLeft},
                                       {"LowerCenter", TextAlign::LowerCenter},
                                       {"LowerRight", TextAlign::LowerRight}}});
  style.lineSpacing = at.Number("lineSpacing", 1);
  style.wrap = at.Bool("wrap", true);
  const Color colour = at.Colour("colour", Color::White());
  // Off by default, unlike Image, where a missing member means true.
  const bool raycast = at.Bool("raycastTarget", false);
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* t = b.scene.Add<Text>(n, text);
    if (!t) return;
    t->style = style;
    t->colour = colour;
    t->raycastTarget = raycast;
  };
}

ComponentBuilder ParseButton(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "interactable"});
  const bool interactable = at.Bool("interactable", true);
  return [=](TemplateBuild& b, NodeHandle n) { b.scene.Add<Button>(n)->interactable = interactable; };
}

ComponentBuilder ParseSlider(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "fill", "handle", "min", "max", "value", "interactable", "wholeNumbers"});
  const std::string fill = at.String("fill", ""), handle = at.String("handle", "");
  const float min = at.Number("min", 0), max = at.Number("max", 1);
  // Without "value" the slider starts at its maximum: with "min" 2 and "max" 10 it shows 10.
  const float value = at.Number("value", max);
  const bool interactable = at.Bool("interactable", true), whole = at.Bool("wholeNumbers", false);
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* s = b.scene.Add<Slider>(n);
    // The limits and the whole-number flag are set at once, so they are in force when the queued
    // step at the end sets the value.
    s->minValue = min;
    s->maxValue = max;
    s->interactable = interactable;
    s->wholeNumbers = whole;
    Scene* scene = &b.scene;
    // The steps look the slider up by node again instead of keeping the pointer from Add, so one
    // that is gone by then is skipped.
    ResolveLater(b, n, fill, [scene, n](NodeHandle f) {
      if (auto* slider = scene->Get<Slider>(n)) slider->fill = f;
    });
    ResolveLater(b, n, handle, [scene, n](NodeHandle h) {
      if (auto* slider = scene->Get<Slider>(n)) slider->handle = h;
    });
    // The value once the fill and handle are known, so they show it.
    b.afterTree.push_back([scene, n, value] {
      // Steps run in the order they were queued, so this follows the two above. It is queued even
      // when both paths are empty, as the value must be set in any case.
      if (auto* slider = scene->Get<Slider>(n)) slider->SetValueWithoutNotify(value);
    });
  };
}

ComponentBuilder ParseJoystick(const JsonAt& at, TemplateResources&) {
  at.OnlyMembers({"type", "radius", "dynamic", "background", "knob"});
  const float radius = at.Number("radius", 60);
  const bool dynamic = at.Bool("dynamic", false);
  const std::string background = at.String("background", ""), knob = at.String("knob", "");
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* j = b.scene.Add<Joystick>(n);
    j->radius = radius;
    j->dynamic = dynamic;
    Scene* scene = &b.scene;
    // The path starts at the joystick's own node. Its children are built only after this function
    // returns, so looking for them here would find nothing.
    ResolveLater(b, n, background, [scene, n](NodeHandle h) {
      if (auto* js = scene->Get<Joystick>(n)) js->background = h;
    });
    ResolveLater(b, n, knob, [scene, n](NodeHandle h) {
      if (auto* js = scene->Get<Joystick>(n)) js->knob = h;
    });
  };
}

SpriteFacing ParseFacing(const JsonAt& at) {
  // Shared by Sprite and Flipbook, so both accept the same names and face as billboards by
  // default.
  return Choice<SpriteFacing, 3>(at, "facing", SpriteFacing::Billboard,
                                 {{{"billboard", SpriteFacing::Billboard},
                                   {"ground", SpriteFacing::Ground},
                                   {"plane", SpriteFacing::Oriented}}});
}

ComponentBuilder ParseSprite(const JsonAt& at, TemplateResources& resources) {
  at.OnlyMembers({"type", "sprite", "colour", "facing", "size", "sortingOrder", "material"});
  const auto spriteName = at.Member("sprite");
  // As for Image, a sprite left out stays an empty frame, while one that is named goes through the
  // resources.
  const SpriteFrame sprite = spriteName ? resources.Sprite(spriteName->String()) : SpriteFrame{};
  const Color colour = at.Colour("colour", Color::White());
  const SpriteFacing facing = ParseFacing(at);
  const Vec2 size = at.Vector2("size", {});
  const int order = at.Integer("sortingOrder", 0);
  const Material material = ParseMaterial(at);
  return [=](TemplateBuild& b, NodeHandle n) {
    auto* s = b.scene.Add<SpriteRenderer>(n);
    if (!s) return;
    s->sprite = sprite;
    s->colour = colour;
    s->facing = facing;
    s->size = size;
    s->sortingOrder = order;
    s->material = material;
  };
}

ComponentBuilder ParseFlipbookPart(const JsonAt& at, TemplateResources& resources) {
  at.OnlyMembers({"type", "flipbook", "animation", "loop", "skin", "timeScale", "facing", "sortingOrder"});
  TextureId sheet;
  // A missing "flipbook" member refuses the whole template, but a flipbook that fails to load only
  // leaves `data` empty and parsing goes on.
  auto data = resources.Flipbook(at.Required("flipbook").String(), sheet);
  // Fetched now because the resources are at hand only while parsing; the builder below could not
  // ask for it.
  const SpriteFrame placeholder = data ? SpriteFrame{} : resources.Placeholder();
  const std::string animation = at.String("animation", "");
  const auto loop = at.Member("loop");
  const bool looping = loop ? loop->Bool() : true;
  const std::string skin = at.String("skin", "");
  const float timeScale = at.Number("timeScale", 1);
  const SpriteFacing facing = ParseFacing(at);
  const int order = at.Integer("sortingOrder", 0);
  // A wrong animation name is caught here and not on each instance. It can be checked only against
  // loaded data, so with a failed flipbook any name passes. Required is used to place the error at
  // the "animation" member.
  if (data && !animation.empty() && !data->Find(animation))
    at.Required("animation").Fail("no animation \"" + animation.substr(0, 60) + "\" in the flipbook");
  return [=](TemplateBuild& b, NodeHandle n) {
    // A renderer made by a Sprite listed earlier is reused and keeps its colour, size and
    // material. Facing and sorting order are overwritten even when the Flipbook leaves them out:
    // after a Sprite with "sortingOrder" 5, a Flipbook without one sets it to 0.
    auto* renderer = b.scene.Get<SpriteRenderer>(n);
    if (!renderer) renderer = b.scene.Add<SpriteRenderer>(n);
    if (renderer) {
      renderer->facing = facing;
      renderer->sortingOrder = order;
    }
    if (!data) {
      // What failed to load shows as the placeholder.
      if (renderer) renderer->sprite = placeholder;
      // No Flipbook component is added in this case, so code that looks for one on the node must
      // expect none.
      return;
    }
    auto* book = b.scene.Add<Flipbook>(n);
    // The data goes in first because the skin and animation are names within it. It is shared by
    // pointer among the instances and is const, so playing one cannot alter another.
    book->SetData(data, sheet);
    book->timeScale = timeScale;
    // Empty names are not passed on, so the book keeps whatever SetData left; "loop" then has no
    // effect without an "animation".
    if (!skin.empty()) book->SetSkin(skin);
    if (!animation.empty()) book->SetAnimation(0, animation, looping);
  };
}

}  // namespace

// These names are what templates write as "type", compared with case. A new built-in type needs
// its parser above and a line here.
TemplateComponents::TemplateComponents() {
  Register("Canvas", ParseCanvas);
  Register("CanvasScaler", ParseCanvasScaler);
  Register("Image", ParseImage);
  Register("Text", ParseText);
  Register("Button", ParseButton);
  Register("Slider", ParseSlider);
  Register("Joystick", ParseJoystick);
  Register("Sprite", ParseSprite);
  Register("Flipbook", ParseFlipbookPart);
}

// Registering a name again replaces its parser, built-in ones included. Templates parsed earlier
// keep the builders they already have.
void TemplateComponents::Register(std::string type, Parse parse) { m_types[std::move(type)] = std::move(parse); }

const TemplateComponents::Parse* TemplateComponents::Find(std::string_view type) const {
  // The map's transparent comparison lets a string_view be looked up without making a string.
  const auto it = m_types.find(type);
  // The pointer stays valid while other types are registered, since map elements do not move, but
  // it must not outlive this object.
  return it == m_types.end() ? nullptr : &it->second;
}

}  // namespace view
