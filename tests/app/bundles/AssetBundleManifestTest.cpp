// The bundle manifest: dependencies in load order, and what is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bundles/AssetBundleManifest.h"

namespace app {
namespace {

using Names = std::vector<std::string>;

// Builds a manifest through Add, reads it back through ToJson and Parse, then gives Parse texts it
// must refuse. The first case queries only the parsed copy, so an entry lost or reordered while
// writing or reading shows up as a wrong list. The second expects no manifest at all from a bad
// text, and a reason in its place.
TEST(AssetBundleManifest, AllDependenciesComeBeforeWhatNeedsThemEachOnce) {
  AssetBundleManifest manifest;
  ASSERT_TRUE(manifest.Add("materials", {}));
  ASSERT_TRUE(manifest.Add("images/battle", {"materials"}));
  ASSERT_TRUE(manifest.Add("ani/soldiers", {"materials"}));
  ASSERT_TRUE(manifest.Add("prefab/battle", {"images/battle", "ani/soldiers", "materials"}));
  EXPECT_FALSE(manifest.Add("materials", {}));

  const auto again = AssetBundleManifest::Parse(manifest.ToJson(), nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetAllAssetBundles(), (Names{"materials", "images/battle", "ani/soldiers", "prefab/battle"}));
  // "materials" is reached three ways, directly and through both other bundles, yet it is listed
  // once and ahead of them.
  EXPECT_EQ(again->GetAllDependencies("prefab/battle"), (Names{"materials", "images/battle", "ani/soldiers"}));
  EXPECT_EQ(again->GetDirectDependencies("images/battle"), (Names{"materials"}));
  EXPECT_TRUE(again->GetAllDependencies("materials").empty());
  // An unlisted name gives the same empty list as a bundle without dependencies, so emptiness
  // alone does not tell the two apart.
  EXPECT_TRUE(again->GetAllDependencies("not/listed").empty());
}

TEST(AssetBundleManifest, AManifestThatCannotBeTrustedIsRefusedWhole) {
  // The text stops right after the "bundles" key, so a row that uses it supplies the value and the
  // closing brace.
  const std::string head = R"({"format": "ostrelle.bundlemanifest", "version": 1, "bundles": )";
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"not JSON", "{"},
           {"another format", R"({"format": "x", "version": 1, "bundles": []})"},
           {"no list", head + "{}}"},
           {"unknown dependency", head + R"([{"name": "a", "dependencies": ["b"]}]})"},
           {"circle", head + R"([{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["a"]}]})"},
           {"itself", head + R"([{"name": "a", "dependencies": ["a"]}]})"},
           {"twice", head + R"([{"name": "a"}, {"name": "a"}]})"},
           {"unsafe name", head + R"([{"name": "../a"}]})"},
           {"unsafe dependency", head + R"([{"name": "a", "dependencies": ["/etc"]}]})"},
       }) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(AssetBundleManifest::Parse(c.text, &why));
    EXPECT_TRUE(why.starts_with("bundle manifest: ")) << why;
  }
}

}  // namespace
}  // namespace app
