// Scene-tree functions on the real view scene: child paths, the depth-first
// and the ancestor component searches, layer changes now and later, and the
// top panel's anchors.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ViewSceneSupport.h"
#include "app/scene/GameUtility.h"
#include "app/scene/TopPanelManager.h"

namespace {

using app::GameUtility;
using app::ObjectHandle;

// Builds a small tree of named nodes in a real scene and checks path lookup, component searches,
// layer changes and the top panel's anchors against it. Tag carries a name, so a search result
// shows which node it came from. Delayed layer changes advance with the frames the cases run
// through ShellScene, while the searches answer at once. The top panel's lists are static and must
// be emptied by the case that fills them.
struct Tag : view::Component {
  explicit Tag(std::string n) : name(std::move(n)) {}
  std::string name;
};
// A second component type, placed on b1 alone, so that a search for Tag has something to pass
// over.
struct Other : view::Component {};

// root
//   a            (Tag "a")
//     a1
//       a11      (Tag "a11")
//   b            inactive, (Tag "b")
//     b1         (Other)
class Tree : public ::testing::Test {
 public:  // the cases below name the nodes as members
  void SetUp() override {
    root = scene.Create("root");
    a = scene.Create("a", root);
    a1 = scene.Create("a1", a);
    a11 = scene.Create("a11", a1);
    b = scene.Create("b", root);
    b1 = scene.Create("b1", b);
    scene.Add<Tag>(a, "a");
    scene.Add<Tag>(a11, "a11");
    scene.Add<Tag>(b, "b");
    scene.Add<Other>(b1);
    // Only b is switched off; b1 is reached through an inactive parent in the cases below.
    scene.SetActive(b, false);
  }
  static std::string NameOf(const Tag* t) { return t ? t->name : "none"; }

  apptest::ShellScene s;
  // Bound to a member of s, so s must stay declared before it.
  view::Scene& scene = s.scene;
  ObjectHandle root, a, a1, a11, b, b1;
};

TEST_F(Tree, GetChildFollowsTheSlashSeparatedPath) {
  const struct {
    const char* path;
    ObjectHandle Tree::*expected;  // null member: none
  } cases[] = {
      {"a", &Tree::a}, {"a/a1/a11", &Tree::a11}, {"b/b1", &Tree::b1}, {"a/b1", nullptr},
      {"a//a1", nullptr}, {"", nullptr}, {"root", nullptr}, {"a/a1/", nullptr},
  };
  for (const auto& c : cases) {
    // A pointer to member names the fixture's node, and its null value stands for the empty
    // handle.
    const ObjectHandle expected = c.expected ? this->*c.expected : ObjectHandle{};
    // The path starts at the children, so "root" finds nothing. A doubled or trailing slash leaves
    // an empty name, which matches no child here.
    EXPECT_EQ(GameUtility::GetChild(scene, root, c.path), expected) << c.path;
  }
  EXPECT_EQ(NameOf(GameUtility::GetChildComponent<Tag>(scene, root, "a/a1/a11")), "a11");
  EXPECT_EQ(GameUtility::GetChildComponent<Tag>(scene, root, "a/a1"), nullptr) << "the child has none";
  EXPECT_EQ(GameUtility::GetChildComponent<Tag>(scene, root, "a/nobody"), nullptr);
  EXPECT_FALSE(GameUtility::GetChild(scene, ObjectHandle{}, "a"));
}

TEST_F(Tree, ComponentSearchesGoDepthFirstDownAndFromTheParentUp) {
  const struct {
    const char* what;
    // The searches run while the table is being built; the pointers stay good because the tree is
    // not changed before the loop reads them.
    const Tag* found;
    const char* expected;
  } cases[] = {
      {"own first", GameUtility::GetComponentInChildren<Tag>(scene, a), "a"},
      {"a child's whole subtree before the next child", GameUtility::GetComponentInChildren<Tag>(scene, a1), "a11"},
      {"from the root: the first child's own", GameUtility::GetComponentInChildren<Tag>(scene, root), "a"},
      {"inactive nodes count", GameUtility::GetComponentInChildren<Tag>(scene, b), "b"},
      {"nothing below", GameUtility::GetComponentInChildren<Tag>(scene, b1), "none"},
      {"nearest ancestor", GameUtility::GetComponentInParent<Tag>(scene, a11), "a"},
      {"the node itself is not searched", GameUtility::GetComponentInParent<Tag>(scene, a), "none"},
      {"through an inactive parent", GameUtility::GetComponentInParent<Tag>(scene, b1), "b"},
      {"a top node has no parent", GameUtility::GetComponentInParent<Tag>(scene, root), "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.found), c.expected) << c.what;
  // The one Other sits on b1, last in depth-first order, so the search has to pass a's whole
  // subtree and enter the inactive b.
  EXPECT_NE(GameUtility::GetComponentInChildren<Other>(scene, root), nullptr);
}

TEST_F(Tree, SetLayerChangesTheWholeSubtreeAfterItsDelay) {
  GameUtility::SetLayer(a, 13, 0.5f);
  EXPECT_EQ(scene.Layer(a), 0);
  s.Frame(0.3);
  EXPECT_EQ(scene.Layer(a11), 0) << "still waiting";
  // The two frames add up to 0.6 seconds, past the delay of 0.5.
  s.Frame(0.3);
  for (ObjectHandle n : {a, a1, a11}) EXPECT_EQ(scene.Layer(n), 13);
  EXPECT_EQ(scene.Layer(root), 0);
  EXPECT_EQ(scene.Layer(b), 0);

  for (float delay : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    GameUtility::SetLayer(b, 14, delay);
    EXPECT_EQ(scene.Layer(b1), 0) << delay << ": not inside the call";
    s.Frame();
    EXPECT_EQ(scene.Layer(b1), 14) << delay << ": the next frame";
    // Puts the layer back to 0, which the first check of the next pass relies on.
    GameUtility::DoSetLayer(b, 0);
    EXPECT_EQ(scene.Layer(b1), 0) << "at once";
  }
}

TEST_F(Tree, ALayerChangeForANodeThatWentDoesNothing) {
  GameUtility::SetLayer(a1, 14, 1.0f);
  // The node goes while its change is still waiting; the 2.0 second frame then runs past the delay
  // of 1.0.
  scene.Destroy(a1);
  s.Frame(2.0);
  GameUtility::DoSetLayer(a1, 3);
  GameUtility::DoSetLayer(root, 40);  // no such layer
  EXPECT_EQ(scene.Layer(root), 0);
  EXPECT_EQ(scene.Layer(a), 0);
  // The waiting routine has ended too; it does not linger for a node that is gone.
  EXPECT_EQ(app::RoutineManager::Count(), 0u);
}

TEST_F(Tree, TheTopPanelGivesItsFirstLiveAnchor) {
  using app::TopPanelManager;
  EXPECT_FALSE(TopPanelManager::GetGold()) << "nothing adds to the lists";
  EXPECT_FALSE(TopPanelManager::GetMoney());
  EXPECT_FALSE(TopPanelManager::GetStone());
  TopPanelManager::ListGoldTransform = {a, b};
  TopPanelManager::ListStoneTransform = {a1};
  EXPECT_EQ(TopPanelManager::GetGold(), a);
  EXPECT_EQ(TopPanelManager::GetStone(), a1);
  scene.Destroy(a);
  // The inactive b still stands behind a in the list, yet the answer is none and not b.
  EXPECT_FALSE(TopPanelManager::GetGold()) << "a destroyed anchor reads as none";
  // The lists are static, so handles into this scene would otherwise remain for later cases.
  TopPanelManager::ListGoldTransform.clear();
  TopPanelManager::ListStoneTransform.clear();
}

}  // namespace
