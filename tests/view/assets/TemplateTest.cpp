// Object templates: a unit frame instantiated with its components, templates
// of the wrong shape (one log line, nothing instantiated), missing and
// corrupt images (the placeholder), and component types added by their owner.

#include <gtest/gtest.h>

#include "tests/view/assets/AssetTestSupport.h"
#include "view/anim/Flipbook.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/assets/Assets.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Canvas.h"
#include "view/ui/Slider.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace {

using view::NodeHandle;

// Turns JSON templates into scene nodes through assets.Instantiate and reads the resulting
// components back. This text is the well-formed case; the fixture writes it together with the
// image and flipbook it names, because a missing one would add log lines. The other tests feed in
// malformed templates, bad images, names with extensions and a component type registered by the
// test itself. Within a test, assets keeps the templates it has read, so one that rewrites a
// template file must call assets.Clear() before instantiating it again.
constexpr const char* kUnit = R"({"template": 1, "root": {"name": "unit", "layer": 15, "children": [
  {"name": "Canvas", "scale": [0.01, 0.01, 0.01], "rect": {"size": [120, 40]},
   "components": [{"type": "Canvas", "mode": "world", "sortingOrder": 3}],
   "children": [{"name": "pnlSliderList", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "children": [
       {"name": "sliderHp", "rect": {"size": [100, 10]},
        "components": [{"type": "Slider", "fill": "Fill Area/Fill", "value": 0.5, "interactable": false}],
        "children": [{"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                        "components": [{"type": "Image", "sprite": "images/battle:bt_hp_bar1"}]}]}]},
       {"name": "lblName", "rect": {"size": [100, 20]},
        "components": [{"type": "Text", "text": "确定", "size": 18, "align": "MiddleCenter", "colour": "#ffcc00"}]}]}]},
  {"name": "MiniMapBox", "layer": 3, "rotation": [90, 0, 0],
   "components": [{"type": "Sprite", "facing": "plane", "size": [1, 1], "colour": "#00ff00"}]},
  {"name": "HitPoint", "position": [0, 1.2, 0]},
  {"name": "Shadow", "active": false,
   "components": [{"type": "Flipbook", "flipbook": "flip_bob", "animation": "stand", "skin": "red"}]}
]}})";

// The files are written in the constructor, before a test body runs, so any test can refer to the
// image, the unit template or the sample flipbook without preparing them.
class Templates : public viewtest::AssetRoot {
 protected:
  Templates() {
    // The width of 8 is what the unit test reads back from the health bar's fill image.
    WriteImage("images/battle/bt_hp_bar1.png", 8, 4, 0, 255, 0);
    Write("prefab/battle/unit.json", kUnit);
    // Stored beside unit.json because the template says just "flip_bob": a reference without a
    // bundle is looked up in the template's own bundle.
    for (const auto& [file, json] : view::SampleFlipbooks(4)) Write("prefab/battle/" + file, json);
    // The sheet named by the sample flipbook. Without it the flipbook would play on the
    // placeholder and add a log line.
    WriteImage("prefab/battle/flip_bob.png", 256, 192);
  }
  view::TextureRegistry textures;
  view::Assets assets{root, textures};
  view::Scene scene;
};

TEST_F(Templates, AUnitFrameIsInstantiatedWithItsComponents) {
  const NodeHandle parent = scene.Create("unit 17");
  const NodeHandle unit = assets.Instantiate(scene, "prefab/battle", "unit", parent);
  ASSERT_TRUE(unit);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(scene.Parent(unit), parent);
  const NodeHandle fill = scene.Find(unit, "Canvas/pnlSliderList/sliderHp/Fill Area/Fill");
  ASSERT_TRUE(fill);
  EXPECT_EQ(scene.Layer(fill), 15) << "children join the root's layer";
  // A layer given in the template wins over the inherited one: 3 here, not the root's 15.
  EXPECT_EQ(scene.Layer(scene.Find(unit, "MiniMapBox")), 3);
  EXPECT_NEAR(scene.WorldPosition(scene.Find(unit, "HitPoint")).y, 1.2f, 1e-6);
  EXPECT_FALSE(scene.ActiveSelf(scene.Find(unit, "Shadow")));

  auto* slider = scene.Get<view::Slider>(scene.Find(unit, "Canvas/pnlSliderList/sliderHp"));
  ASSERT_NE(slider, nullptr);
  // The template's path "Fill Area/Fill" is relative to the slider's own node and names a node
  // below it, so it can be turned into a handle only once the children exist.
  EXPECT_EQ(slider->fill, fill);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_FALSE(slider->interactable);
  const auto* image = scene.Get<view::UiImage>(fill);
  ASSERT_NE(image, nullptr);
  // The registry knows the page by bundle path and asset name, without the extension.
  EXPECT_EQ(image->sprite.page, textures.Find("images/battle/bt_hp_bar1"));
  EXPECT_FLOAT_EQ(image->sprite.width, 8);
  const auto* text = scene.Get<view::Text>(scene.Find(unit, "Canvas/pnlSliderList/lblName"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "确定");
  EXPECT_EQ(text->style.align, view::TextAlign::MiddleCenter);
  // The green part of #ffcc00 is cc, that is 204, and 204 / 255 = 0.8.
  EXPECT_NEAR(text->colour.g, 0.8f, 1e-6);
  EXPECT_EQ(scene.Get<view::Canvas>(scene.Find(unit, "Canvas"))->mode, view::CanvasMode::World);
  EXPECT_EQ(scene.Get<view::SpriteRenderer>(scene.Find(unit, "MiniMapBox"))->facing, view::SpriteFacing::Oriented);
  // The node is inactive, yet it has its components, so showing it later needs no further
  // building.
  auto* book = scene.Get<view::Flipbook>(scene.Find(unit, "Shadow"));
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Current(0)->animation, "stand");
  EXPECT_EQ(book->Skin(), "red");
  // The template lists only a Flipbook on this node; the SpriteRenderer that shows its sheet comes
  // with it.
  EXPECT_EQ(scene.Get<view::SpriteRenderer>(scene.Find(unit, "Shadow"))->sprite.page, textures.Find("prefab/battle/flip_bob"));

  // The template is read once; a second instance needs no file.
  std::filesystem::remove(root / "prefab/battle/unit.json");
  const NodeHandle second = assets.Instantiate(scene, "prefab/battle", "unit");
  EXPECT_TRUE(second);
  // What is shared is the template, not the nodes: each instance has its own Canvas.
  EXPECT_NE(scene.Find(second, "Canvas"), scene.Find(unit, "Canvas"));
}

TEST_F(Templates, ATemplateOfTheWrongShapeLogsOneLineAndInstantiatesNothing) {
  std::string deep = R"({"name": "n"})";
  // Every pass wraps the text in one more node, so 70 passes give 71 nested nodes. The JSON stays
  // well formed; the depth is the only fault.
  for (int i = 0; i < 70; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
  struct Case {
    const char* what;
    std::string json;
    // Faults are located by a path of member names and list positions from 0, such as
    // root/children/0/layer, with "(top)" for the document itself. A part is enough, as the rest
    // of the line is not fixed here.
    const char* where;  // part of the one line
  };
  // The cases go from text that does not parse, through misspelt members and wrong types, to
  // values that are well formed but not allowed. The unknown animation needs a flipbook that does
  // load, so it names the fixture's bundle explicitly: bad.json lives in another one.
  const Case cases[] = {
      {"not JSON", "{\"template\": 1, ", "not JSON"},
      {"no root", R"({"template": 1})", "(top): missing \"root\""},
      {"a typo", R"({"template": 1, "root": {"name": "a", "childern": []}})", "root: unknown member \"childern\""},
      {"an unknown component", R"({"template": 1, "root": {"name": "a", "components": [{"type": "Rigidbody"}]}})",
       "root/components/0: unknown component type \"Rigidbody\""},
      {"a layer out of range", R"({"template": 1, "root": {"name": "a", "children": [{"name": "b", "layer": 40}]}})",
       "root/children/0/layer: layer outside 0..31"},
      {"a name of the wrong type", R"({"template": 1, "root": {"name": 7}})", "root/name: expected a string"},
      {"children not a list", R"({"template": 1, "root": {"name": "a", "children": {"name": "b"}}})",
       "root/children: expected an array"},
      {"a bad colour", R"({"template": 1, "root": {"name": "a", "components": [{"type": "Image", "colour": "#12"}]}})",
       "root/components/0/colour: expected a colour"},
      {"a bad alignment", R"({"template": 1, "root": {"name": "a", "components": [{"type": "Text", "align": "Centre"}]}})",
       "root/components/0/align: expected one of UpperLeft"},
      {"a fill member typo",
       R"({"template": 1, "root": {"name": "a", "components": [{"type": "Image", "fill": {"amout": 1}}]}})",
       "root/components/0/fill: unknown member \"amout\""},
      {"an unknown animation",
       R"({"template": 1, "root": {"name": "a", "components": [{"type": "Flipbook", "flipbook": "prefab/battle:flip_bob", "animation": "fly"}]}})",
       "root/components/0/animation: no animation \"fly\""},
      {"nested too deep", R"({"template": 1, "root": )" + deep + "}", "nodes nested too deep"},
  };
  for (const Case& k : cases) {
    Write("prefab/bad/bad.json", k.json);
    log.Clear();
    // Every case writes to the same path, so what assets has kept must go for the new text to be
    // read. The log is emptied as well, because the check below counts this case's lines alone.
    assets.Clear();
    const std::size_t before = scene.NodeCount();
    EXPECT_FALSE(assets.Instantiate(scene, "prefab/bad", "bad")) << k.what;
    // The fault may lie deep in the tree, as with the layer of a child, and still no node may be
    // left behind, not even the root.
    EXPECT_EQ(scene.NodeCount(), before) << k.what;
    // An ASSERT, because the next checks index the first line and need it to exist.
    ASSERT_EQ(log.Lines().size(), 1u) << k.what;
    EXPECT_NE(log.Lines()[0].find(k.where), std::string::npos) << k.what << ": " << log.Lines()[0];
    // A message with a line break inside would count as one entry but print as several lines.
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
  }
}

TEST_F(Templates, MissingAndCorruptImagesShowThePlaceholderAndLogOneLineEach) {
  // This file exists but cannot be decoded, whereas card_bg_1 is never written: two different
  // failures that must end in the same placeholder.
  Write("images/battle/broken.png", "not an image at all");
  Write("prefab/ui/card.json", R"({"template": 1, "root": {"name": "card", "components": [{"type": "Canvas"}], "children": [
      {"name": "imgBg", "rect": {}, "components": [{"type": "Image", "sprite": "images/battle:card_bg_1", "nativeSize": true}]},
      {"name": "imgHead", "rect": {}, "components": [{"type": "Image", "sprite": "images/battle:broken"}]},
      {"name": "anim", "components": [{"type": "Flipbook", "flipbook": "ani/soldiers:missing"}]}]}})");
  const NodeHandle card = assets.Instantiate(scene, "prefab/ui", "card");
  ASSERT_TRUE(card) << "a bad image does not refuse the template";
  // One line for each of the three bad references, in the order of the nodes in the template.
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0], "assets: image images/battle/card_bg_1: asset card_bg_1 is missing from bundle images/battle");
  // Only the start is compared; the reason that follows is left open.
  EXPECT_NE(log.Lines()[1].find("assets: image images/battle/broken: "), std::string::npos);
  EXPECT_EQ(log.Lines()[2], "assets: bundle ani/soldiers is missing");
  const view::TextureId magenta = textures.Placeholder();
  EXPECT_EQ(scene.Get<view::UiImage>(scene.Find(card, "imgBg"))->sprite.page, magenta);
  EXPECT_EQ(scene.Get<view::UiImage>(scene.Find(card, "imgHead"))->sprite.page, magenta);
  // A flipbook that cannot be loaded still leaves a renderer on its node, showing the placeholder,
  // so the gap is visible on screen.
  EXPECT_EQ(scene.Get<view::SpriteRenderer>(scene.Find(card, "anim"))->sprite.page, magenta);
  const view::Image* page = textures.Get(magenta);
  // The first four bytes are one pixel in red, green, blue, alpha order: opaque magenta.
  EXPECT_EQ((std::vector<std::uint8_t>(page->rgba.begin(), page->rgba.begin() + 4)),
            (std::vector<std::uint8_t>{255, 0, 255, 255}));

  // A flipbook whose sheet is missing plays on the placeholder page.
  Write("ani/units/walker.json", view::SampleFlipbooks(2)[0].second);
  log.Clear();
  // Filled in by LoadFlipbook. The sample's data still names flip_bob.png, which is not in
  // ani/units; the copy in prefab/battle does not count, so the flipbook loads but sheet becomes
  // the placeholder.
  view::TextureId sheet;
  EXPECT_TRUE(assets.LoadFlipbook("ani/units", "walker", sheet));
  EXPECT_EQ(sheet, magenta);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("flip_bob.png is missing"), std::string::npos);

  log.Clear();
  // A missing bundle and a missing asset in an existing bundle have different messages, and either
  // way no node is returned.
  EXPECT_FALSE(assets.Instantiate(scene, "prefab/none", "x"));
  EXPECT_FALSE(assets.Instantiate(scene, "prefab/ui", "nothing"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"assets: bundle prefab/none is missing",
                                              "assets: asset nothing is missing from bundle prefab/ui"}));
}

TEST_F(Templates, NamesWithTheirExtensionFindTheSameAsset) {
  const auto plain = assets.LoadSprite("images/battle", "bt_hp_bar1");
  const auto dotted = assets.LoadSprite("images/battle", "bt_hp_bar1.png");
  ASSERT_TRUE(plain);
  ASSERT_TRUE(dotted);
  // Equal pages mean both spellings share one texture instead of loading the image twice.
  EXPECT_EQ(plain->page, dotted->page);
}

// A component type added by the code that owns it.
struct FloatText : view::Component {
  // The default differs from the -35 in the template below, so the final check proves that the
  // number came from the JSON.
  int value = 0;
};

TEST_F(Templates, ComponentTypesRegisteredByTheirOwner) {
  // Registration has two stages: this function reads and checks the JSON, and the builder it
  // returns adds the component to a node. Keeping them apart lets a wrong shape be reported before
  // any node is made.
  assets.Components().Register("FloatText", [](const view::JsonAt& at, view::TemplateResources&) {
    // "type" has to be listed too, since it is a member of the same object; any name not listed is
    // refused as unknown.
    at.OnlyMembers({"type", "value"});
    const int value = at.Integer("value", 0);
    // value is captured by copy because the builder runs after this function has returned, when
    // its locals are gone.
    return view::ComponentBuilder([value](view::TemplateBuild& b, NodeHandle n) { b.scene.Add<FloatText>(n)->value = value; });
  });
  Write("prefab/battle/FloatTextDamage.json",
        R"({"template": 1, "root": {"name": "FloatTextDamage", "components": [{"type": "FloatText", "value": -35}]}})");
  // Must come after Register: until then "FloatText" is an unknown component type and the template
  // would be refused.
  const NodeHandle n = assets.Instantiate(scene, "prefab/battle", "FloatTextDamage");
  ASSERT_TRUE(n);
  EXPECT_EQ(scene.Get<FloatText>(n)->value, -35);
}

}  // namespace
