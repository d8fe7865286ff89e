// World objects on the scene: the render position between two logic frames,
// the ground ray, the scene-object operations; the small target and
// create-parameter records.

#include <gtest/gtest.h>

#include "battle/BaseObject.h"
#include "battle/TargetObject.h"
#include "battle/UnitCreateParams.h"

namespace HotFix_Common {
namespace {

// Places one object between two logic frames, from (0, 0, 0) to (4, 2, 8), and reads back from the
// scene where it was drawn; the components differ so that a mixed-up axis shows. The scene is
// shared state, so it is emptied before and after each test. The object must be flagged as in
// battle, or updateRenderPosition would leave it where it is.
class WorldObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Current().Clear();
    obj.m_sceneObject = Scene::Current().Create("unit");
    obj.m_bIsInBattle = true;
    obj.m_fixv3LastPosition = FixVector3(0, 0, 0);
    obj.m_fixv3LogicPosition = FixVector3(4, 2, 8);
  }
  void TearDown() override { Scene::Current().Clear(); }

  Vector3f drawn() const { return Scene::Current().GetLocalPosition(obj.m_sceneObject); }
  void addGround(float top) { Scene::Current().AddBox(kGroundLayer, {-50, top - 1, -50}, {50, top, 50}); }

  BaseObject obj;
};

TEST_F(WorldObjectTest, InterpolatesBetweenLastAndLogicPosition) {
  obj.updateRenderPosition(0.25f);
  // No ground: the height is interpolated as well.
  EXPECT_EQ(drawn(), (Vector3f{1.0f, 0.5f, 2.0f}));
}

// A negative factor is clamped and draws the last position, while a factor of exactly zero snaps
// to the logic position (see the zero-factor tests below). The snap therefore depends on the
// factor as passed, not on the clamped one.
TEST_F(WorldObjectTest, FactorIsClampedToOneAndZero) {
  obj.updateRenderPosition(1.5f);
  EXPECT_EQ(drawn(), (Vector3f{4.0f, 2.0f, 8.0f}));
  obj.updateRenderPosition(-0.2f);
  EXPECT_EQ(drawn(), (Vector3f{0.0f, 0.0f, 0.0f}));
}

TEST_F(WorldObjectTest, GroundUnderTheLogicPositionGivesTheHeight) {
  // The ray starts 20 above the logic position and is 20 long.
  addGround(3.5f);
  // The ray runs from height 22 down to 2 and meets the ground at 3.5, which replaces the
  // interpolated height of 1; x and z stay halfway.
  obj.updateRenderPosition(0.5f);
  EXPECT_EQ(drawn(), (Vector3f{2.0f, 3.5f, 4.0f}));
}

TEST_F(WorldObjectTest, OtherLayersAreNotGround) {
  Scene::Current().AddBox(kObstacleLayer, {-50, 0, -50}, {50, 3.5f, 50});
  obj.updateRenderPosition(0.5f);
  EXPECT_EQ(drawn().y, 1.0f);
}

TEST_F(WorldObjectTest, ZeroFactorSnapsToTheLogicPosition) {
  // The snap ray starts 10 above the logic position and is 20 long: ground
  // 9 below the logic height is still found.
  addGround(-7.0f);
  // This ray runs from 12 down to -8, so -7 is just inside; the ray used while interpolating would
  // stop at 2 and miss it.
  obj.updateRenderPosition(0.0f);
  EXPECT_EQ(drawn(), (Vector3f{4.0f, -7.0f, 8.0f}));
}

TEST_F(WorldObjectTest, ZeroFactorWithoutGroundKeepsTheLogicHeight) {
  obj.updateRenderPosition(0.0f);
  EXPECT_EQ(drawn(), (Vector3f{4.0f, 2.0f, 8.0f}));
}

TEST_F(WorldObjectTest, ObjectsThatDoNotMoveSnap) {
  obj.m_movable = false;
  // Interpolating would give (2, 1, 4); an object that cannot move takes the logic position at any
  // factor above zero too.
  obj.updateRenderPosition(0.5f);
  EXPECT_EQ(drawn(), (Vector3f{4.0f, 2.0f, 8.0f}));
}

TEST_F(WorldObjectTest, NothingIsDrawnOutsideTheBattleOrAfterDeath) {
  const Vector3f before = drawn();
  obj.m_bIsInBattle = false;
  obj.updateRenderPosition(1.0f);
  EXPECT_EQ(drawn(), before);
  // Back in battle, so that the killed flag alone has to stop the drawing; otherwise a factor of 1
  // would move the object to (4, 2, 8).
  obj.m_bIsInBattle = true;
  obj.m_bKilled = true;
  obj.updateRenderPosition(1.0f);
  EXPECT_EQ(drawn(), before);
}

TEST_F(WorldObjectTest, KillingDestroysTheSceneObjectOnce) {
  // Copied first, because killSelf also clears the object's own handle.
  const SceneObjectHandle handle = obj.m_sceneObject;
  obj.killSelf();
  EXPECT_TRUE(obj.bKilled());
  EXPECT_FALSE(Scene::Current().Exists(handle));
  EXPECT_FALSE(obj.m_sceneObject);
  // Without a scene object every operation is harmless.
  obj.updateRenderPosition(0.5f);
  obj.setVisible(true);
  obj.setRotation(FixVector3(0, 90, 0));
  // The rotation is kept in the object itself, so it can be read back with no scene object to hold
  // it.
  EXPECT_EQ(obj.getRotation(), FixVector3(0, 90, 0));
  obj.checkEvent();
}

TEST_F(WorldObjectTest, SceneObjectOperations) {
  Scene& scene = Scene::Current();
  obj.setSceneObjectName("Footman");
  EXPECT_EQ(obj.getSceneObjectName(), "Footman");
  obj.setVisible(false);
  EXPECT_FALSE(scene.IsActive(obj.m_sceneObject));
  obj.setRotation(FixVector3(0, 90, 0));  // also activates
  EXPECT_TRUE(scene.IsActive(obj.m_sceneObject));
  EXPECT_EQ(scene.GetLocalEulerAngles(obj.m_sceneObject), (Vector3f{0, 90, 0}));
  obj.setScale(FixVector3(Fix64::Two, Fix64::One, Fix64::FromRaw(2048)));
  EXPECT_EQ(scene.GetLocalScale(obj.m_sceneObject), (Vector3f{2.0f, 1.0f, 0.5f}));
  EXPECT_EQ(obj.getScale().x, Fix64::Two);
  obj.setSceneObjectPosition(FixVector3(1, 2, 3));
  EXPECT_EQ(drawn(), (Vector3f{1, 2, 3}));
}

TEST_F(WorldObjectTest, RecordLastPosAndSetLogicPosition) {
  // Recording comes before the move: it copies the logic position into the last one, and
  // SetLogicPosition then changes only the logic one. In the reverse order both would be (5, 0, 5)
  // and nothing would be left to interpolate.
  obj.recordLastPos();
  EXPECT_EQ(obj.LastPosition(), FixVector3(4, 2, 8));
  obj.SetLogicPosition(FixVector3(5, 0, 5), true);
  EXPECT_EQ(obj.logicPosition(), FixVector3(5, 0, 5));
  EXPECT_EQ(obj.LastPosition(), FixVector3(4, 2, 8));
}

TEST(TargetObject, MissingTargetOrUnit) {
  const TargetObject none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.distance(), Fix64::Zero);
  EXPECT_EQ(none.face(), Fix64::Zero);
  TargetObject found(nullptr, Fix64(3));
  EXPECT_TRUE(found.IsNull());  // only the target decides
  EXPECT_EQ(found.distance(), Fix64(3));
}

TEST(UnitCreateParams, OnlyIdAndTypeAreSet) {
  const UnitCreateParams ucp(101, CardType::Soldier);
  EXPECT_EQ(ucp.unitId, 101);
  EXPECT_EQ(ucp.type, CardType::Soldier);
  for (Fix64 f : {ucp.hpRatio, ucp.maxHp, ucp.hp, ucp.BaseDuration, ucp.ActuallyDuration, ucp.Duration,
                  ucp.VisionDistance})
    EXPECT_EQ(f, Fix64::Zero);
  EXPECT_EQ(ucp.position, FixVector3::Zero);
  EXPECT_FALSE(ucp.moveToEmenyHero);
  EXPECT_FALSE(ucp.cacheView);
  EXPECT_FALSE(ucp.EnableStrength);
  EXPECT_EQ(ucp.maker, nullptr);
  EXPECT_EQ(ucp.mapPath, nullptr);
  EXPECT_TRUE(ucp.effects.empty());
  EXPECT_TRUE(ucp.Effects.empty());
  EXPECT_EQ(ucp.UnitCreateType, UnitCreateType::None);
}

}  // namespace
}  // namespace HotFix_Common
