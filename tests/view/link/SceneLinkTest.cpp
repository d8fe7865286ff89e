/*
 * Checks how view::SceneLink pairs objects of a HotFix_Common::Scene with nodes of a view::Scene.
 * The tests create objects on the sim side, get nodes through NodeOf or Link, change one of the
 * two trees and call Sync to carry the change across. A test that asks whether a node is still
 * alive runs the view's EndFrame first.
 */
#include "view/link/SceneLink.h"

#include <gtest/gtest.h>

#include "view/scene/Scene.h"

namespace {

using HotFix_Common::SceneObjectHandle;

struct Trees {
  view::Scene view;
  HotFix_Common::Scene sim;
  // Declared last because members are initialised in declaration order: both scenes exist before
  // the link takes them, and it is destroyed before they are.
  view::SceneLink link{view, sim};
};

TEST(SceneLink, ANodeIsMadeUnderItsParentsNodeAndFollowsItsObject) {
  Trees t;
  const SceneObjectHandle unit = t.sim.Create("Soldier");
  const SceneObjectHandle hit = t.sim.Create("HitPoint", unit);
  // Only the child is asked for; its node must sit under the parent's, so this one call has to
  // produce both.
  const view::NodeHandle hitNode = t.link.NodeOf(hit);
  const view::NodeHandle unitNode = t.link.FindNode(unit);
  ASSERT_TRUE(unitNode);
  EXPECT_EQ(t.view.Parent(hitNode), unitNode);
  EXPECT_EQ(t.view.Name(hitNode), "HitPoint");
  EXPECT_EQ(t.link.ObjectOf(hitNode), hit);

  t.sim.SetLocalPosition(unit, {3, 0.5f, -2});
  t.sim.SetLocalScale(unit, {2, 2, 2});
  t.sim.SetActive(hit, false);
  t.link.Sync();
  EXPECT_EQ(t.view.LocalPosition(unitNode), (view::Vec3{3, 0.5f, -2}));
  EXPECT_EQ(t.view.LocalScale(unitNode), (view::Vec3{2, 2, 2}));
  EXPECT_FALSE(t.view.ActiveSelf(hitNode));
}

TEST(SceneLink, AViewLinkedWithoutTheTransformKeepsItsOwnAndDiesWithItsObject) {
  Trees t;
  const SceneObjectHandle unit = t.sim.Create("Hero");
  const SceneObjectHandle viewObject = t.sim.Create("View", unit);
  const view::NodeHandle node = t.view.Create("View", t.link.NodeOf(unit));
  t.view.SetLocalPosition(node, {0, 1, 0});
  // The false leaves the transform to the view: the object's (9, 9, 9) must not replace the node's
  // (0, 1, 0).
  t.link.Link(viewObject, node, false);
  t.sim.SetLocalPosition(viewObject, {9, 9, 9});
  t.link.Sync();
  EXPECT_EQ(t.view.LocalPosition(node), (view::Vec3{0, 1, 0}));

  t.sim.Destroy(unit);  // takes its child with it
  t.link.Sync();
  t.view.EndFrame();
  EXPECT_FALSE(t.view.Alive(node));
  EXPECT_EQ(t.link.LinkCount(), 0u);
  EXPECT_FALSE(t.link.NodeOf(viewObject));
}

TEST(SceneLink, ANodeTheViewsDestroyedDropsItsLinkAndIsMadeAgainOnRequest) {
  Trees t;
  const SceneObjectHandle bullet = t.sim.Create("bullet");
  const view::NodeHandle first = t.link.NodeOf(bullet);
  t.view.Destroy(first);
  t.view.EndFrame();
  // Runs after EndFrame, when the node is really gone. The object itself still lives, so NodeOf
  // can make it a new node, under a different handle.
  t.link.Sync();
  EXPECT_EQ(t.link.LinkCount(), 0u);
  EXPECT_FALSE(t.link.ObjectOf(first));
  const view::NodeHandle second = t.link.NodeOf(bullet);
  EXPECT_TRUE(t.view.Alive(second));
  EXPECT_NE(first, second);
}

TEST(SceneLink, ClearDestroysEveryLinkedNode) {
  Trees t;
  const view::NodeHandle a = t.link.NodeOf(t.sim.Create("a"));
  const view::NodeHandle b = t.link.NodeOf(t.sim.Create("b"));
  t.link.Clear();
  t.view.EndFrame();
  EXPECT_FALSE(t.view.Alive(a));
  EXPECT_FALSE(t.view.Alive(b));
  EXPECT_EQ(t.link.LinkCount(), 0u);
}

}  // namespace
