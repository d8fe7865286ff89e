// Paths in the writable data folder: made from checked relative paths only.

#include <filesystem>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/paths/ResourcePathManager.h"

namespace {

using app::ResourcePathManager;

// The data folder is static state, so it is set before the first path is asked for; three levels
// that do not exist yet show that setting it also creates the missing parents.
TEST(ResourcePathManager, PathsLieInsideTheDataFolderOrAreRefused) {
  battletest::TempDir home;
  const auto folder = home.path() / "made" / "on" / "use";
  ResourcePathManager::SetDataFolder(folder);
  EXPECT_EQ(ResourcePathManager::DataFolder(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ResourcePathManager::GetStreamingAssetsPath("UserDefault.xml"), folder / "UserDefault.xml");
  EXPECT_EQ(ResourcePathManager::GetLoadPath("VersionFile.txt", false), folder / "VersionFile.txt");
  // The flag true puts the path below AssetBundle; with false, as above, it lies directly in the
  // data folder.
  EXPECT_EQ(ResourcePathManager::GetLoadPath("res/json/basic_cards.json", true),
            folder / "AssetBundle/res/json/basic_cards.json");

  apptest::LogLines log;
  for (const char* bad : {"/etc/passwd", "../UserDefault.xml", "a/../../b", "", "a\\b"}) {
    log.lines.clear();
    EXPECT_EQ(ResourcePathManager::GetStreamingAssetsPath(bad), std::nullopt) << bad;
    EXPECT_EQ(ResourcePathManager::GetLoadPath(bad, false), std::nullopt) << bad;
    EXPECT_EQ(ResourcePathManager::GetLoadPath(bad, true), std::nullopt) << bad;
    // One line from each of the three calls; the list is cleared per bad path, so the count does
    // not add up.
    EXPECT_EQ(log.lines.size(), 3u) << bad;
  }
}

}  // namespace
