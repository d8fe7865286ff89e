// The node tree: paths, deferred destroy, stale handles and reused slots,
// activity, layers, parents and typed component lookup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/scene/ComponentCache.h"
#include "view/scene/Scene.h"

namespace {

using view::NodeHandle;
using view::Scene;

// Records the order of OnDestroy calls by label.
struct Probe : view::Component {
  // Both arguments have defaults so that Add can create a probe without any. A null log switches
  // the recording off, while the counters still work.
  explicit Probe(std::vector<std::string>* log = nullptr, std::string label = "") : log(log), label(std::move(label)) {}
  // Not owned: the vector has to be alive whenever a probe that points to it is destroyed.
  std::vector<std::string>* log;
  std::string label;
  int starts = 0, updates = 0;
  void OnStart() override { ++starts; }
  void OnUpdate(float) override { ++updates; }
  void OnDestroy() override {
    // The flag after the bar tells whether the node's handle still resolved during the call, so
    // "c|0" means it was already dead.
    if (log) log->push_back(label + "|" + std::to_string(GetScene().Alive(Node())));
  }
};
// Adds nothing, and exists to check that a lookup by base type finds a subclass.
struct DerivedProbe : Probe {};

// a{b{c}, b2}, a{x}, z
struct Tree {
  // Members are initialised in declaration order, so the scene must come before the handles and
  // each parent before its children.
  Scene scene;
  NodeHandle a = scene.Create("a");
  NodeHandle b = scene.Create("b", a);
  NodeHandle c = scene.Create("c", b);
  NodeHandle b2 = scene.Create("b2", a);
  NodeHandle a2 = scene.Create("a");
  NodeHandle x = scene.Create("x", a2);
  NodeHandle z = scene.Create("z");
};

TEST(SceneTree, FindsByPathFromTheRootsAndFromANode) {
  Tree t;
  struct Case {
    NodeHandle from;  // none: from the roots
    const char* path;
    NodeHandle expected;
  };
  // Empty segments are not skipped, so a leading, doubled or trailing slash finds nothing. An
  // empty path names the starting node itself, but from the roots there is no such node. "a/x"
  // fails because the search does not go back to try the second root "a".
  const Case cases[] = {
      {{}, "a/b/c", t.c},   {{}, "a/b2", t.b2}, {{}, "z", t.z},   {{}, "a/x", {}},  // only the first root "a"
      {{}, "", {}},         {{}, "a//b", {}},   {{}, "/a", {}},   {{}, "a/b/c/d", {}},
      {{}, "a/b/", {}},     {t.b, "c", t.c},    {t.a, "b/c", t.c}, {t.a, "", t.a},
      {t.a2, "x", t.x},     {t.c, "b", {}},
  };
  for (const Case& k : cases) {
    const NodeHandle found = k.from ? t.scene.Find(k.from, k.path) : t.scene.Find(k.path);
    EXPECT_EQ(found, k.expected) << "path \"" << k.path << "\"";
  }
}

TEST(SceneTree, DestroyTakesTheSubtreeOutAtOnceAndFreesItAtEndOfFrame) {
  Tree t;
  std::vector<std::string> log;
  t.scene.Add<Probe>(t.b, &log, "b");
  t.scene.Add<Probe>(t.c, &log, "c");
  const std::size_t before = t.scene.NodeCount();

  // From here to EndFrame the nodes still occupy the scene, but handles, paths, child lists and
  // component lookups must treat them as gone. Only the node count shows that b and c are still
  // stored.
  t.scene.Destroy(t.b);
  EXPECT_FALSE(t.scene.Alive(t.b));
  EXPECT_FALSE(t.scene.Alive(t.c));
  EXPECT_FALSE(t.scene.Find("a/b/c"));
  EXPECT_EQ(t.scene.Children(t.a), std::vector<NodeHandle>{t.b2});
  EXPECT_EQ(t.scene.Get<Probe>(t.c), nullptr);
  EXPECT_TRUE(log.empty()) << "freed only at the end of the frame";
  EXPECT_EQ(t.scene.NodeCount(), before);

  t.scene.EndFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"c|0", "b|0"})) << "children first, handles already gone";
  EXPECT_EQ(t.scene.NodeCount(), before - 2);
}

TEST(SceneTree, StaleHandlesDoNothingAndReusedSlotsTakeTheNextGeneration) {
  Scene scene;
  const NodeHandle old = scene.Create("old");
  scene.Destroy(old);
  scene.EndFrame();
  const NodeHandle fresh = scene.Create("fresh");
  // The generation check below makes sense only if the freed slot was really reused, so the test
  // stops here otherwise.
  ASSERT_EQ(fresh.index, old.index);
  EXPECT_EQ(fresh.generation, old.generation + 1);

  // Every operation through the stale handle is a no-op that reads as empty.
  scene.SetName(old, "renamed");
  scene.SetLocalPosition(old, {1, 2, 3});
  scene.SetActive(old, false);
  EXPECT_FALSE(scene.SetParent(fresh, old));
  EXPECT_EQ(scene.Add<Probe>(old), nullptr);
  // A second destroy through the old handle, followed by the end of the frame, must not free the
  // new node in the same slot.
  scene.Destroy(old);
  scene.EndFrame();
  EXPECT_EQ(scene.Name(fresh), "fresh");
  EXPECT_TRUE(scene.ActiveSelf(fresh));
  EXPECT_EQ(scene.LocalPosition(fresh), (view::Vec3{}));
  EXPECT_TRUE(scene.Alive(fresh));
  EXPECT_EQ(scene.Name(old), "");
  EXPECT_EQ(scene.Get<Probe>(fresh), nullptr);
  EXPECT_FALSE(NodeHandle{});
}

TEST(SceneTree, AComponentMayDestroyItsOwnNodeDuringUpdate) {
  struct SelfDestroy : view::Component {
    int* after;
    explicit SelfDestroy(int* after) : after(after) {}
    void OnUpdate(float) override {
      GetScene().Destroy(Node());
      *after = GetScene().Alive(Node()) ? 1 : 2;  // still callable: freed later
    }
  };
  Scene scene;
  int after = 0;
  const NodeHandle n = scene.Create("n");
  scene.Add<SelfDestroy>(n, &after);
  // Added after SelfDestroy, so its turn in the update would come once the node is already
  // destroyed.
  auto* later = scene.Add<Probe>(n);
  scene.Update(0.016f);
  // 0 would mean that OnUpdate did not run, 1 that the handle was still alive after Destroy, and 2
  // that it was dead at once.
  EXPECT_EQ(after, 2);
  EXPECT_EQ(later->updates, 0) << "a destroyed node's remaining components are not updated";
  scene.EndFrame();
  EXPECT_EQ(scene.NodeCount(), 0u);
}

TEST(SceneTree, TimersAndDelayedDestroyFollowUpdateTime) {
  Scene scene;
  const NodeHandle owner = scene.Create("owner");
  const NodeHandle doomed = scene.Create("doomed");
  int ran = 0, orphan = 0;
  scene.Invoke(owner, 0.5f, [&] { ++ran; });
  scene.Invoke(doomed, 0.1f, [&] { ++orphan; });
  // The node goes before any time passes, so its timer, due at 0.1, must be dropped.
  scene.Destroy(doomed);
  scene.Destroy(owner, 1.0f);

  // The clock reads 0.4, 0.6 and then 1.1 after the three updates. The timer due at 0.5 fires in
  // the second and the destroy due at 1.0 in the third, where the handle dies without waiting for
  // EndFrame.
  scene.Update(0.4f);
  EXPECT_EQ(ran, 0);
  scene.Update(0.2f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(orphan, 0) << "the owner went first";
  scene.EndFrame();
  EXPECT_TRUE(scene.Alive(owner));
  scene.Update(0.5f);
  EXPECT_FALSE(scene.Alive(owner));
}

TEST(SceneTree, ActivityIsTheNodesAndItsAncestors) {
  Tree t;
  auto* probe = t.scene.Add<Probe>(t.c);
  struct Case {
    bool a, b, c;
    bool expected;
  };
  const Case cases[] = {{true, true, true, true}, {false, true, true, false}, {true, false, true, false},
                        {true, true, false, false}};
  int expectedUpdates = 0;
  for (const Case& k : cases) {
    t.scene.SetActive(t.a, k.a);
    t.scene.SetActive(t.b, k.b);
    t.scene.SetActive(t.c, k.c);
    EXPECT_EQ(t.scene.ActiveInHierarchy(t.c), k.expected);
    EXPECT_EQ(t.scene.ActiveSelf(t.c), k.c);
    t.scene.Update(0.1f);
    // The count is cumulative over the cases. Only the first has all three nodes active, so it
    // stays at 1 afterwards.
    expectedUpdates += k.expected ? 1 : 0;
    EXPECT_EQ(probe->updates, expectedUpdates);
  }
  EXPECT_EQ(probe->starts, 1);
}

TEST(SceneTree, LayersStayInRangeAndNewChildrenTakeTheParentsLayer) {
  Tree t;
  // The third argument carries the layer down the whole subtree. Without it, as for c further
  // down, just the one node is set.
  EXPECT_TRUE(t.scene.SetLayer(t.a, 15, true));
  EXPECT_EQ(t.scene.Layer(t.c), 15);
  EXPECT_EQ(t.scene.Layer(t.scene.Create("late", t.b)), 15);
  // Valid layers are 0 to 31, one for each bit of a camera's 32-bit culling mask. A refused value
  // leaves the old layer in place.
  EXPECT_FALSE(t.scene.SetLayer(t.a, 32));
  EXPECT_FALSE(t.scene.SetLayer(t.a, -1));
  EXPECT_EQ(t.scene.Layer(t.a), 15);
  EXPECT_TRUE(t.scene.SetLayer(t.c, 9));
  EXPECT_EQ(t.scene.Layer(t.b), 15);
}

TEST(SceneTree, ReparentingRefusesCyclesAndKeepsChildOrder) {
  Tree t;
  EXPECT_FALSE(t.scene.SetParent(t.a, t.c)) << "a node under its own descendant";
  EXPECT_FALSE(t.scene.SetParent(t.a, t.a));
  EXPECT_TRUE(t.scene.SetParent(t.z, t.a));
  EXPECT_EQ(t.scene.Children(t.a), (std::vector<NodeHandle>{t.b, t.b2, t.z}));
  t.scene.SetSiblingIndex(t.z, 0);
  EXPECT_EQ(t.scene.Children(t.a), (std::vector<NodeHandle>{t.z, t.b, t.b2}));
  EXPECT_EQ(t.scene.SiblingIndex(t.b2), 2);
  // An empty handle as parent means the root level, and the node is appended last there. A stale
  // handle is different: SetParent refuses it.
  EXPECT_TRUE(t.scene.SetParent(t.z, {}));
  EXPECT_EQ(t.scene.Roots().back(), t.z);
}

TEST(SceneTree, ComponentsAreFoundByTypeAndDepthFirst) {
  Tree t;
  auto* onC = t.scene.Add<DerivedProbe>(t.c);
  auto* onB2 = t.scene.Add<Probe>(t.b2);
  EXPECT_EQ(t.scene.Get<Probe>(t.c), onC) << "a subclass counts";
  EXPECT_EQ(t.scene.Get<DerivedProbe>(t.b2), nullptr);
  // b itself has no probe. A breadth-first search would reach b2 before c and give the other
  // answer.
  EXPECT_EQ(t.scene.GetInChildren<Probe>(t.a), onC) << "b's subtree comes before b2";
  // The upward search starts at the node itself. For b it finds nothing, since neither b nor a has
  // a probe and c lies below.
  EXPECT_EQ(t.scene.GetInParent<Probe>(t.c), onC);
  EXPECT_EQ(t.scene.GetInParent<Probe>(t.b), nullptr);

  t.scene.SetActive(t.b, false);
  EXPECT_EQ(t.scene.GetInChildren<Probe>(t.a), onB2) << "inactive parts are skipped";
  EXPECT_EQ(t.scene.GetInChildren<Probe>(t.a, true), onC);
  std::vector<Probe*> all;
  t.scene.GetAllInChildren(t.a, all, true);
  EXPECT_EQ(all, (std::vector<Probe*>{onC, onB2}));
}

TEST(SceneTree, OneComponentPerRole) {
  struct Drawn : view::Component {
    view::ComponentRole Role() const override { return view::ComponentRole::Drawable; }
  };
  Scene scene;
  const NodeHandle n = scene.Create("n");
  EXPECT_NE(scene.Add<Drawn>(n), nullptr);
  EXPECT_EQ(scene.Add<Drawn>(n), nullptr);
  EXPECT_NE(scene.Add<Probe>(n), nullptr);
  EXPECT_NE(scene.Add<Probe>(n), nullptr) << "behaviours have no limit";
  // One Drawn and two probes: the refused second Drawn was not attached.
  EXPECT_EQ(scene.Components(n).size(), 3u);
}

}  // namespace

// A cached lookup answers as Scene::Get does through a node's whole life:
// nothing before the component comes, the component, nothing once the node
// is destroyed, and the new node's own component when the handle changes,
// even in the reused slot.
namespace {
TEST(ComponentCache, FollowsTheNodeItIsAskedAbout) {
  Scene scene;
  view::ComponentCache<Probe> cache;
  const NodeHandle first = scene.Create("first");
  // Asking before the component exists matters, because a cache that remembered this miss would
  // fail the next lookup.
  EXPECT_EQ(cache.Get(scene, first), nullptr);
  Probe* probe = scene.Add<DerivedProbe>(first);
  EXPECT_EQ(cache.Get(scene, first), probe) << "found once it is added";
  scene.Add<Probe>(first);  // a second one: the first stays the answer
  EXPECT_EQ(cache.Get(scene, first), probe);

  const NodeHandle other = scene.Create("other");
  Probe* otherProbe = scene.Add<Probe>(other);
  EXPECT_EQ(cache.Get(scene, other), otherProbe) << "another handle, another lookup";

  scene.Destroy(other);
  // The cache has just answered for this same handle, so it must notice that the node died and not
  // return the remembered pointer.
  EXPECT_EQ(cache.Get(scene, other), nullptr) << "gone at once";
  scene.EndFrame();
  const NodeHandle reused = scene.Create("reused");
  ASSERT_EQ(reused.index, other.index);
  EXPECT_EQ(cache.Get(scene, other), nullptr) << "the stale handle finds nothing in the reused slot";
  Probe* reusedProbe = scene.Add<Probe>(reused);
  EXPECT_EQ(cache.Get(scene, reused), reusedProbe);
}
}  // namespace
