// World transforms through the parent chain, Euler angles, and the cameras'
// projections: world to screen and a screen point back to the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "view/scene/Camera.h"
#include "view/scene/FollowCamera.h"
#include "view/scene/Scene.h"

namespace {

using view::NodeHandle;
using view::Scene;
using view::Vec3;

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Transforms, WorldPositionsComposeTranslationRotationAndScale) {
  Scene scene;
  const NodeHandle parent = scene.Create("parent");
  const NodeHandle child = scene.Create("child", parent);
  const NodeHandle grandchild = scene.Create("grandchild", child);
  scene.SetLocalPosition(parent, {10, 0, 0});
  scene.SetLocalEulerAngles(parent, {0, 90, 0});  // +x turns to -z
  scene.SetLocalScale(parent, {2, 2, 2});
  scene.SetLocalPosition(child, {1, 0, 0});
  scene.SetLocalPosition(grandchild, {0, 1, 0});
  ExpectNear(scene.WorldPosition(child), {10, 0, -2});
  ExpectNear(scene.WorldPosition(grandchild), {10, 2, -2});

  // A change high up reaches the cached world matrices below.
  scene.SetLocalPosition(parent, {0, 5, 0});
  ExpectNear(scene.WorldPosition(grandchild), {0, 7, -2});

  // Setting a world position under a rotated, scaled parent.
  scene.SetWorldPosition(grandchild, {4, 5, 0});
  ExpectNear(scene.WorldPosition(grandchild), {4, 5, 0});
  ExpectNear(scene.LossyScale(grandchild), {2, 2, 2});

  // Reparenting with the world transform kept.
  scene.SetParent(grandchild, {}, true);
  ExpectNear(scene.WorldPosition(grandchild), {4, 5, 0});
  ExpectNear(scene.LocalScale(grandchild), {2, 2, 2});
  ExpectNear(view::Rotate(scene.WorldRotation(grandchild), {1, 0, 0}), {0, 0, -1});
}

TEST(Transforms, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {40, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 90, 0}, {45, 180, 90}};
  for (const Vec3 angles : cases) {
    const view::Quat q = view::FromEuler(angles);
    const view::Quat back = view::FromEuler(view::ToEuler(q));
    // The same rotation, whichever of the equivalent triples came back.
    for (const Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
      ExpectNear(view::Rotate(back, v), view::Rotate(q, v), 1e-3f);
  }
  ExpectNear(view::ToEuler(view::FromEuler({40, 0, 0})), {40, 0, 0}, 1e-3f);
  // Z first, then X, then Y.
  ExpectNear(view::Rotate(view::FromEuler({90, 90, 0}), {0, 0, 1}), {0, -1, 0});
  ExpectNear(view::Rotate(view::FromEuler({0, 90, 90}), {1, 0, 0}), {0, 1, 0});
}

constexpr view::WindowSize kWindow{1280, 720};

// A battle camera 10 up and 10 back, tilted 45 degrees down onto the origin.
struct BattleCamera {
  Scene scene;
  NodeHandle node = scene.Create("Main Camera");
  view::Camera* camera = scene.Add<view::Camera>(node);
  BattleCamera() {
    scene.SetLocalPosition(node, {0, 10, -10});
    scene.SetLocalEulerAngles(node, {45, 0, 0});
  }
};

TEST(Projection, TheLookPointIsTheScreenCentreAndScreenPointsFindTheGroundAgain) {
  BattleCamera c;
  const auto centre = c.camera->WorldToScreen({0, 0, 0}, kWindow);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 640, 1e-2);
  EXPECT_NEAR(centre->y, 360, 1e-2);
  EXPECT_NEAR(centre->z, std::sqrt(200.0f), 1e-3);

  // Further away on the ground is higher on the screen; right is right.
  EXPECT_LT(c.camera->WorldToScreen({0, 0, 5}, kWindow)->y, 360);
  EXPECT_GT(c.camera->WorldToScreen({3, 0, 0}, kWindow)->x, 640);

  const Vec3 ground[] = {{0, 0, 0}, {3, 0, 2}, {-6, 0, 8}, {1.5f, 0, -4}};
  for (const Vec3 p : ground) {
    const auto screen = c.camera->WorldToScreen(p, kWindow);
    ASSERT_TRUE(screen);
    const auto back = view::RayToGround(c.camera->ScreenPointToRay({screen->x, screen->y}, kWindow));
    ASSERT_TRUE(back);
    ExpectNear(*back, p, 1e-3f);
  }
  // A raised plane: the ray meets y = 2 nearer to the camera.
  const auto raised = view::RayToGround(c.camera->ScreenPointToRay({640, 360}, kWindow), 2);
  ASSERT_TRUE(raised);
  ExpectNear(*raised, {0, 2, -2});
}

TEST(Projection, RaysThatMissTheGroundAndPointsBehindTheCameraGiveNone) {
  BattleCamera c;
  EXPECT_FALSE(c.camera->WorldToScreen({0, 10, -20}, kWindow)) << "behind the camera";
  EXPECT_FALSE(view::RayToGround(c.camera->ScreenPointToRay({640, 0}, kWindow), 20)) << "plane behind the ray";
  c.scene.SetLocalEulerAngles(c.node, {-30, 0, 0});  // looking up at the sky
  EXPECT_FALSE(view::RayToGround(c.camera->ScreenPointToRay({640, 360}, kWindow)));
  EXPECT_FALSE(view::RayToGround(view::Ray{{0, 1, 0}, {1, 0, 0}})) << "parallel to the ground";
}

TEST(Projection, AMiniMapCameraLooksStraightDownInItsCornerViewport) {
  Scene scene;
  const NodeHandle node = scene.Create("MiniMapCamera");
  auto* camera = scene.Add<view::Camera>(node);
  camera->projection = view::Projection::Orthographic;
  camera->orthographicSize = 10;
  camera->viewportX = 0.75f;  // the top-right quarter of the window width, square
  camera->viewportWidth = 0.25f;
  camera->viewportHeight = 320.0f / 720.0f;
  scene.SetLocalPosition(node, {5, 50, 5});
  scene.SetLocalEulerAngles(node, {90, 0, 0});  // up on the map is +z

  const view::PixelRect v = camera->Viewport(kWindow);
  EXPECT_EQ(v.x, 960);
  EXPECT_EQ(v.width, 320);
  EXPECT_EQ(v.height, 320);
  struct Case {
    Vec3 world;
    float sx, sy;
  };
  const Case cases[] = {{{5, 0, 5}, 1120, 160}, {{15, 0, 5}, 1280, 160}, {{5, 0, 15}, 1120, 0}, {{-5, 0, -5}, 960, 320}};
  for (const Case& k : cases) {
    const auto s = camera->WorldToScreen(k.world, kWindow);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, k.sx, 1e-2);
    EXPECT_NEAR(s->y, k.sy, 1e-2);
    const auto back = view::RayToGround(camera->ScreenPointToRay({k.sx, k.sy}, kWindow));
    ASSERT_TRUE(back);
    ExpectNear(*back, k.world, 1e-3f);
  }
}

TEST(FollowCamera, FollowsItsTargetInsideTheBoundsAndDragsToLookAround) {
  BattleCamera c;
  auto* follow = c.scene.Add<view::FollowCamera>(c.node);
  follow->offset = {0, 10, -10};
  follow->bounds = view::GroundRect{-5, -5, 5, 5};
  const NodeHandle hero = c.scene.Create("hero");
  follow->SetTarget(hero);

  c.scene.SetLocalPosition(hero, {2, 0, 3});
  c.scene.Update(0.016f);
  ExpectNear(c.scene.WorldPosition(c.node), {2, 10, -7});
  c.scene.SetLocalPosition(hero, {20, 0, -9});
  c.scene.Update(0.016f);
  ExpectNear(follow->LookPoint(), {5, 0, -5});  // clamped to the move bounds

  // Dragging: the ground point under the finger stays under it.
  follow->SetLookPoint({0, 0, 0});
  const view::Vec2 from{640, 360}, to{740, 300};
  const auto grabbed = view::RayToGround(c.camera->ScreenPointToRay(from, kWindow));
  follow->BeginDrag(from, kWindow);
  follow->Drag(to, kWindow);
  const auto under = view::RayToGround(c.camera->ScreenPointToRay(to, kWindow));
  ExpectNear(*under, *grabbed, 1e-3f);
  follow->EndDrag();
  c.scene.Update(0.016f);
  EXPECT_FALSE(follow->Following()) << "looking around until told to follow again";
  ExpectNear(c.scene.WorldPosition(c.node), follow->LookPoint() + follow->offset);
  follow->SnapToTarget();
  ExpectNear(follow->LookPoint(), {5, 0, -5});
}

}  // namespace
