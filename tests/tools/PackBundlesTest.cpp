// The bundle packer: its list's line forms and refusals, and the sample
// bundles as the build packs them: every group of the bundle manager's
// table, the manifest with the list's dependencies, the pictures inside.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/bundles/ABManager.h"
#include "tools/packbundles/PackList.h"
#include "view/assets/Bundle.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(PackList, LinesNameGroupsFilesAndDependencies) {
  std::string why;
  const auto list = packbundles::ParsePackList(
      "# a comment\n"
      "images/ui   assets/bars/*.png   # the bars\n"
      "ui/start    needs images/ui\n"
      "ui/start\n"
      "battle/map  data/res/level/maplevel1.json\n",
      &why);
  ASSERT_TRUE(list) << why;
  // Five lines give three groups: the comment line makes none, and the two `ui/start` lines merge
  // into one.
  ASSERT_EQ(list->groups.size(), 3u);
  EXPECT_EQ(list->groups[0].name, "images/ui");
  // The comment after the path is cut off, and the wildcard is kept as written, not expanded.
  EXPECT_EQ(list->groups[0].sources, Names{"assets/bars/*.png"});
  EXPECT_EQ(list->groups[1].needs, Names{"images/ui"});
  // A line with only a group's name declares it without adding a source, so a group may be empty.
  EXPECT_TRUE(list->groups[1].sources.empty());
}

TEST(PackList, ALineOfNoKnownFormStopsThePacker) {
  // In order: a name that climbs out, a source that climbs out, an absolute path, `needs` without
  // a name, a need for a group that has no line, a source folder that is not accepted, too many
  // words, and the name of the main bundle, which holds the manifest.
  for (const char* text : {"../up assets/a.png\n", "a assets/../x.png\n", "a /etc/passwd\n", "a needs\n",
                           "a needs b\n", "a sounds/x.wav\n", "a b c d\n", "Android assets/a.png\n"}) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(packbundles::ParsePackList(text, &why));
    EXPECT_TRUE(why.starts_with("line 1: ")) << why;
  }
  std::string why;
  // Each line is well formed and both groups are declared, so parsing accepts the list. The circle
  // is refused only when the manifest is made from it.
  const auto circle = packbundles::ParsePackList("a needs b\nb needs a\n", &why);
  ASSERT_TRUE(circle) << why;
  EXPECT_FALSE(packbundles::ManifestOf(*circle, &why));
}

TEST(SampleBundles, EveryGroupOfTheTableIsPackedWithTheManifest) {
  // Written out by hand and compared exactly below, so a group added to the packed bundles has to
  // be added here too.
  const std::vector<std::string_view> table = {app::ABGroups::AniBullets,   app::ABGroups::AniSoldiers,     app::ABGroups::BattleMap,
                        app::ABGroups::BattleMap3V3, app::ABGroups::BattleMapAdv,    app::ABGroups::BattleScene,
                        app::ABGroups::BattleMapCommon, app::ABGroups::FontsNormal,  app::ABGroups::ImagesBattle,
                        app::ABGroups::ImagesCard,   app::ABGroups::ImagesItems,     app::ABGroups::ImagesUi,
                        app::ABGroups::ImagesHead,   app::ABGroups::Materials,       app::ABGroups::MusicBgm,
                        app::ABGroups::MusicEffects, app::ABGroups::PrefabBattle,    app::ABGroups::PrefabCommon,
                        app::ABGroups::PrefabMagic,  app::ABGroups::UiFirst,         app::ABGroups::UiMainScenes,
                        app::ABGroups::UiStart,      app::ABGroups::UiBattle};
  Names groups(table.begin(), table.end());
  // And the group the simulation's own loads name for its unit objects.
  groups.emplace_back("battleobject");
  const auto main = view::Bundle::Open(OSTRELLE_BUNDLES, "Android");
  ASSERT_TRUE(main);
  const auto text = main->Read(app::ABManager::ManifestAssetName);
  ASSERT_TRUE(text);
  std::string why;
  const auto manifest = app::AssetBundleManifest::Parse(*text, &why);
  ASSERT_TRUE(manifest) << why;
  // Both lists are sorted because the manifest's order does not matter here. A missing, extra or
  // repeated group still breaks the equality.
  Names listed = manifest->GetAllAssetBundles();
  std::sort(listed.begin(), listed.end());
  Names expected = groups;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& group : groups) {
    SCOPED_TRACE(group);
    // A group's slashes become folders: `images/card` is the file `images/card.bundle` under the
    // bundles' root.
    EXPECT_TRUE(fs::is_regular_file(fs::path(OSTRELLE_BUNDLES) / (group + ".bundle")));
    EXPECT_TRUE(view::Bundle::Open(OSTRELLE_BUNDLES, group));
  }
  // Compared without sorting, so the order of the dependencies counts as well.
  EXPECT_EQ(manifest->GetAllDependencies("prefab/battle"),
            (Names{"images/battle", "materials", "ani/soldiers", "ani/bullets"}));

  const auto cards = view::Bundle::Open(OSTRELLE_BUNDLES, "images/card");
  ASSERT_TRUE(cards);
  // Assets are found by bare name, without folder or extension.
  EXPECT_TRUE(cards->Find("card_back"));
  const auto back = cards->Read("card_back");
  ASSERT_TRUE(back);
  // The first four bytes of a PNG file's signature. The hex escape ends at 89 because P is not a
  // hex digit.
  EXPECT_TRUE(back->starts_with("\x89PNG"));
  const auto maps = view::Bundle::Open(OSTRELLE_BUNDLES, "battle/map");
  ASSERT_TRUE(maps);
  EXPECT_TRUE(maps->Find("maplevel1"));
}

}  // namespace
