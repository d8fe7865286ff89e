// The draw list of a small scene, item by item: camera, layer, texture,
// sort order and corners.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/support/FakeFont.h"
#include "view/scene/Camera.h"
#include "view/scene/DrawListBuilder.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Canvas.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"
#include "view/ui/UiLayout.h"

namespace {

using view::NodeHandle;
using view::Vec3;

constexpr view::WindowSize kWindow{1280, 720};
// The battle camera is pitched down by 60 degrees, so its up direction is (0, 0.5, 0.866), the
// edge expected of the billboard.
constexpr float kCos60 = 0.5f, kSin60 = 0.8660254f;

// Width and height are pixels, and the expected corners put 100 of them to a world unit. A pivotY
// of 0 stands the bottom edge on the node, while 0.5 centres the sprite on it.
view::SpriteFrame Frame(std::uint32_t page, float w, float h, float pivotY = 0.5f) {
  view::SpriteFrame f;
  f.page = view::TextureId{page};
  f.width = w;
  f.height = h;
  f.pivotY = pivotY;
  return f;
}

// Corners run bottom-left, bottom-right, top-right, top-left, and are compared by index, so that
// order matters.
struct Row {
  int camera, layer;
  std::uint32_t texture;
  int sortOrder;
  Vec3 corner[4];
};

void ExpectItems(const view::DrawList& list, const std::vector<Row>& rows) {
  // On a size mismatch the assertion returns from this helper, before the loop can index past the
  // end of either list.
  ASSERT_EQ(list.items.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const view::DrawItem& item = list.items[i];
    const Row& row = rows[i];
    EXPECT_EQ(item.camera, row.camera) << "item " << i;
    EXPECT_EQ(item.layer, row.layer) << "item " << i;
    EXPECT_EQ(item.texture.value, row.texture) << "item " << i;
    EXPECT_EQ(item.sortOrder, row.sortOrder) << "item " << i;
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(item.quad.corner[c].x, row.corner[c].x, 1e-3) << "item " << i << " corner " << c;
      EXPECT_NEAR(item.quad.corner[c].y, row.corner[c].y, 1e-3) << "item " << i << " corner " << c;
      EXPECT_NEAR(item.quad.corner[c].z, row.corner[c].z, 1e-3) << "item " << i << " corner " << c;
    }
  }
}

// Two world cameras (a tilted battle camera and a mini-map camera), a
// billboard, a ground decal, a fog plane, a parked sprite, an inactive
// sprite and a screen canvas with an image and a text.
struct SmallScene {
  view::Scene scene;
  viewtest::FakeFont font;
  view::DrawListBuilder builder;
  view::DrawList list;
  NodeHandle mainCamera, miniCamera, unit, decal, fog, canvas, image, label;

  SmallScene() {
    mainCamera = scene.Create("Main Camera");
    auto* main = scene.Add<view::Camera>(mainCamera);
    // Bits 15 and 9 show this camera the unit and the decal. Bit 9 is in the mini-map's mask too,
    // so the decal is drawn twice, while the fog on layer 3 belongs to the mini-map alone.
    main->cullingMask = (1u << 15) | (1u << 9);
    main->clearColour = true;
    scene.SetLocalPosition(mainCamera, {0, 10, -10});
    scene.SetLocalEulerAngles(mainCamera, {60, 0, 0});

    miniCamera = scene.Create("MiniMapCamera");
    auto* mini = scene.Add<view::Camera>(miniCamera);
    mini->projection = view::Projection::Orthographic;
    mini->depth = 1;
    mini->cullingMask = (1u << 3) | (1u << 9);
    mini->viewportX = 0.75f;
    mini->viewportWidth = 0.25f;
    mini->viewportHeight = 0.25f;
    scene.SetLocalPosition(miniCamera, {0, 50, 0});
    scene.SetLocalEulerAngles(miniCamera, {90, 0, 0});

    unit = scene.Create("unit");
    scene.SetLayer(unit, 15);
    scene.SetLocalPosition(unit, {2, 0, 3});
    auto* sprite = scene.Add<view::SpriteRenderer>(unit);
    sprite->sprite = Frame(3, 100, 100, 0);  // feet on the ground
    // The large order must reach the item unchanged. This item is expected before the decal, whose
    // order is 0, so the list is not arranged by rising sort order.
    sprite->sortingOrder = 12000;

    decal = scene.Create("decal");
    scene.SetLayer(decal, 9);
    scene.SetLocalPosition(decal, {0, 0.01f, 0});
    // The 100 pixel frame is one unit wide and the scale doubles it, so the decal spans -1 to 1
    // around its node.
    scene.SetLocalScale(decal, {2, 2, 2});
    auto* ring = scene.Add<view::SpriteRenderer>(decal);
    ring->sprite = Frame(4, 100, 100);
    ring->facing = view::SpriteFacing::Ground;

    const NodeHandle parked = scene.Create("parked");
    // Layer 14 is in neither camera's mask, and the next sprite is inactive on a visible layer.
    // Both use page 6, so an item with texture 6 means that one of these two exclusions failed.
    scene.SetLayer(parked, 14);
    scene.Add<view::SpriteRenderer>(parked)->sprite = Frame(6, 100, 100);
    const NodeHandle hidden = scene.Create("hidden");
    scene.SetLayer(hidden, 15);
    scene.Add<view::SpriteRenderer>(hidden)->sprite = Frame(6, 100, 100);
    scene.SetActive(hidden, false);

    fog = scene.Create("FogOfWar");
    scene.SetLayer(fog, 3);
    scene.SetLocalPosition(fog, {0, 1, 0});
    scene.SetLocalEulerAngles(fog, {90, 0, 0});
    auto* plane = scene.Add<view::SpriteRenderer>(fog);
    // Without a sprite the size is given in world units and the item carries texture 0. The node's
    // 90 degree pitch turns the height of 2 into depth: z from -1 to 1 at y = 1.
    plane->size = {4, 2};
    plane->facing = view::SpriteFacing::Oriented;
    plane->colour = {0, 0, 0, 0.5f};

    canvas = scene.Create("Canvas");
    scene.SetLayer(canvas, 5);
    scene.Add<view::Canvas>(canvas)->sortingOrder = 2;
    scene.Add<view::CanvasScaler>(canvas);
    image = scene.Create("imgEnergy", canvas);
    auto* rt = scene.Add<view::RectTransform>(image);
    // With anchors and pivot at the bottom-left, the local position is the image's lower-left
    // corner: from (10, 20), a size of 100 by 50 ends at (110, 70).
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {100, 50};
    scene.SetLocalPosition(image, {10, 20, 0});
    scene.Add<view::UiImage>(image)->sprite = Frame(5, 100, 50);
    label = scene.Create("lblName", canvas);
    // The default anchors and pivot centre this rect at (640, 360). Each of the two characters
    // comes out 10 by 20, so together they cover x from 630 to 650.
    scene.Add<view::RectTransform>(label)->sizeDelta = {40, 20};
    auto* text = scene.Add<view::Text>(label, "确定");
    text->style.size = 20;
    text->style.align = view::TextAlign::MiddleCenter;
  }

  // Layout runs before the build so that the UI quads follow the current window. Builder and list
  // persist between calls, which lets a test see what a second frame reuses.
  void Build() {
    view::LayoutUi(scene, kWindow);
    builder.Build(scene, kWindow, list, &font);
  }
};

TEST(DrawList, ASmallSceneGivesTheExpectedItems) {
  SmallScene s;
  s.Build();

  ASSERT_EQ(s.list.cameras.size(), 3u) << "two world cameras and the UI camera added for the canvas";
  EXPECT_TRUE(s.list.cameras[0].clearColour);
  // The viewport fractions become pixels: 0.75 of 1280 is 960, 0.25 of 1280 is 320 and 0.25 of 720
  // is 180.
  EXPECT_EQ(s.list.cameras[1].x, 960);
  EXPECT_EQ(s.list.cameras[1].width, 320);
  EXPECT_EQ(s.list.cameras[1].height, 180);
  EXPECT_EQ(s.list.cameras[2].width, 1280);
  // Clearing here would wipe out what the world cameras drew before it.
  EXPECT_FALSE(s.list.cameras[2].clearColour);

  // The billboard faces the tilted camera: its up edge leans back with it.
  const float c = kCos60, sn = kSin60;
  ExpectItems(s.list, {
      {0, 15, 3, 12000, {{1.5f, 0, 3}, {2.5f, 0, 3}, {2.5f, c, 3 + sn}, {1.5f, c, 3 + sn}}},
      {0, 9, 4, 0, {{-1, 0.01f, -1}, {1, 0.01f, -1}, {1, 0.01f, 1}, {-1, 0.01f, 1}}},
      {1, 9, 4, 0, {{-1, 0.01f, -1}, {1, 0.01f, -1}, {1, 0.01f, 1}, {-1, 0.01f, 1}}},
      {1, 3, 0, 0, {{-2, 1, -1}, {2, 1, -1}, {2, 1, 1}, {-2, 1, 1}}},
      {2, 5, 5, 2, {{10, 20, 0}, {110, 20, 0}, {110, 70, 0}, {10, 70, 0}}},
      {2, 5, 7, 2, {{630, 350, 0}, {640, 350, 0}, {640, 370, 0}, {630, 370, 0}}},
      {2, 5, 7, 2, {{640, 350, 0}, {650, 350, 0}, {650, 370, 0}, {640, 370, 0}}},
  });
  EXPECT_EQ(s.list.items[3].colour, (view::Color{0, 0, 0, 0.5f}));
}

TEST(DrawList, CamerasAreProjectedThroughTheirViewProjection) {
  SmallScene s;
  s.Build();
  // The unit's feet, through the battle camera's matrix, land where the
  // camera's own projection puts them.
  const view::Vec4 clip = s.list.cameras[0].viewProjection * view::Vec4{2, 0, 3, 1};
  const auto screen = s.scene.Get<view::Camera>(s.mainCamera)->WorldToScreen({2, 0, 3}, kWindow);
  ASSERT_TRUE(screen);
  // Normalised coordinates run from -1 to 1, so adding 1 and multiplying by half the window width
  // gives pixels. For y the value is subtracted, because screen y grows downward.
  EXPECT_NEAR((clip.x / clip.w + 1) * 640, screen->x, 1e-2);
  EXPECT_NEAR((1 - clip.y / clip.w) * 360, screen->y, 1e-2);
  // The UI camera maps canvas pixels (y up) to the whole window.
  const view::Vec4 ui = s.list.cameras[2].viewProjection * view::Vec4{1280, 720, 0, 1};
  EXPECT_NEAR(ui.x, 1, 1e-6);
  EXPECT_NEAR(ui.y, 1, 1e-6);
}

TEST(DrawList, TheCanvasScalesWithTheWindowAndTextIsLaidOutOnlyWhenItChanges) {
  SmallScene s;
  s.Build();
  s.Build();
  EXPECT_EQ(s.font.layouts, 1) << "a steady text keeps its layout";
  s.scene.Get<view::Text>(s.label)->colour.a = 0.5f;
  s.Build();
  EXPECT_EQ(s.font.layouts, 1) << "a fade changes alpha only";
  EXPECT_FLOAT_EQ(s.list.items.back().colour.a, 0.5f);
  s.scene.Get<view::Text>(s.label)->SetText("确定!");
  s.Build();
  EXPECT_EQ(s.font.layouts, 2);

  // Twice the reference width, matching width: everything doubles.
  const view::WindowSize big{2560, 1440};
  view::LayoutUi(s.scene, big);
  s.builder.Build(s.scene, big, s.list, &s.font);
  EXPECT_FLOAT_EQ(s.scene.Get<view::Canvas>(s.canvas)->ScaleFactor(), 2);
  // Two battle items and two mini-map items come first, so index 4 is the image. Its left edge
  // goes from 10 to 20 and its top from 70 to 140.
  const view::DrawItem& img = s.list.items[4];
  EXPECT_NEAR(img.quad.corner[0].x, 20, 1e-3);
  EXPECT_NEAR(img.quad.corner[2].y, 140, 1e-3);
}

TEST(DrawList, TextsLaidOutBeforeAnAtlasPageGrewAreLaidOutAgainInTheSameFrame) {
  SmallScene s;
  s.font.growAtlas = true;
  const NodeHandle second = s.scene.Create("lblOther", s.canvas);
  s.scene.Add<view::RectTransform>(second)->sizeDelta = {40, 20};
  s.scene.Add<view::Text>(second, "ok");  // new characters: the atlas grows after "确定" was laid out
  s.Build();
  EXPECT_EQ(s.font.layouts, 3) << "both, then the first again";
  s.Build();
  EXPECT_EQ(s.font.layouts, 3) << "then steady";
}

TEST(DrawList, FilledImagesCoverTheirPart) {
  view::Scene scene;
  const NodeHandle canvas = scene.Create("Canvas");
  scene.Add<view::Canvas>(canvas);
  const NodeHandle bar = scene.Create("bar", canvas);
  auto* rt = scene.Add<view::RectTransform>(bar);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = {200, 100};
  auto* img = scene.Add<view::UiImage>(bar);
  img->type = view::ImageType::Filled;
  view::DrawListBuilder builder;
  view::DrawList list;
  auto build = [&] {
    view::LayoutUi(scene, kWindow);
    builder.Build(scene, kWindow, list);
  };

  struct Case {
    view::FillMethod method;
    int origin;
    float amount;
    std::size_t quads;
    Vec3 last[4];  // corners of the last quad
  };
  // Horizontal origin 0 fills from the left and 1 from the right: a quarter of 200 is 50, so the
  // latter starts at 150. The radial angle is measured as if the rect were square, since an eighth
  // ends exactly in the corner of a 200 by 100 rect. A triangle repeats its last corner to fill
  // four.
  const Case cases[] = {
      {view::FillMethod::Horizontal, 0, 0.25f, 1, {{0, 0, 0}, {50, 0, 0}, {50, 100, 0}, {0, 100, 0}}},
      {view::FillMethod::Horizontal, 1, 0.25f, 1, {{150, 0, 0}, {200, 0, 0}, {200, 100, 0}, {150, 100, 0}}},
      {view::FillMethod::Vertical, 0, 0.5f, 1, {{0, 0, 0}, {200, 0, 0}, {200, 50, 0}, {0, 50, 0}}},
      {view::FillMethod::Horizontal, 0, 0, 0, {}},
      // Clockwise from the top: an eighth is a triangle to the top-right corner.
      {view::FillMethod::Radial360, 2, 0.125f, 1, {{100, 50, 0}, {100, 100, 0}, {200, 100, 0}, {200, 100, 0}}},
      // A half: the right side, as two quarters through the corners.
      {view::FillMethod::Radial360, 2, 0.5f, 2, {{100, 50, 0}, {200, 50, 0}, {200, 0, 0}, {100, 0, 0}}},
      {view::FillMethod::Radial360, 0, 1, 1, {{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}}},
  };
  for (const Case& k : cases) {
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    img->fillAmount = k.amount;
    build();
    ASSERT_EQ(list.items.size(), k.quads) << "amount " << k.amount;
    // An empty list has no last item to read.
    if (k.quads == 0) continue;
    const view::DrawItem& q = list.items.back();
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(q.quad.corner[c].x, k.last[c].x, 1e-3) << "amount " << k.amount << " corner " << c;
      EXPECT_NEAR(q.quad.corner[c].y, k.last[c].y, 1e-3) << "amount " << k.amount << " corner " << c;
    }
  }
  // The horizontal quarter shows the left quarter of the sprite.
  img->fillMethod = view::FillMethod::Horizontal;
  // The loop left a full radial fill behind, so the fill is set up afresh. uv[1] is the
  // bottom-right corner, where u equals the amount: the picture is cut off, not squeezed.
  img->fillOrigin = 0;
  img->fillAmount = 0.25f;
  build();
  EXPECT_NEAR(list.items[0].quad.uv[1].x, 0.25f, 1e-6);
}

}  // namespace
