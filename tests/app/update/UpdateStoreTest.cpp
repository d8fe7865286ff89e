// The download folder's side of an update: no link is ever followed, and
// staging, the commit and the recovery after a crash leave one whole state.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/update/DataFolder.h"
#include "app/update/Md5.h"
#include "app/update/UpdateStore.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using apptest::FileText;

// Each test gets its own directory tree: m_data is the folder under test, and m_outside is a
// sibling that links point into, so a followed link shows up as a read or change there.
class UpdateStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps tests running in parallel processes out of each other's
    // trees.
    m_work = fs::temp_directory_path() / ("ostrelle_store_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a tree under the same name.
    fs::remove_all(m_work);
    m_data = m_work / "data";
    m_outside = m_work / "outside";
    fs::create_directories(m_data);
    fs::create_directories(m_outside);
  }
  void TearDown() override { fs::remove_all(m_work); }

  // An ofstream does not create directories, so the parents come first. The temporary stream
  // closes at the end of its statement, so the text is in the file before the test goes on.
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string md5(const std::string& text) { return Md5Hex(std::as_bytes(std::span(text.data(), text.size()))); }
  // Every entry gets the same version as the list itself. The version is moved into resVersion
  // only after the loop, because each entry still copies it.
  VersionFileModel list(const std::vector<std::pair<std::string, std::string>>& files, std::string version) {
    VersionFileModel model;
    for (const auto& [path, text] : files) model.Set(path, {md5(text), version});
    model.resVersion = std::move(version);
    return model;
  }

  fs::path m_work;
  fs::path m_data;
  fs::path m_outside;
};

TEST_F(UpdateStoreTest, NoLinkBelowTheFolderIsFollowed) {
  fs::create_directories(m_data / "real");
  write(m_data / "file", "plain");
  write(m_outside / "target", "outside");
  // Both links lead to things that exist, so a refusal comes from the link itself and not from a
  // dangling target.
  fs::create_directory_symlink(m_outside, m_data / "link");
  fs::create_symlink(m_outside / "target", m_data / "sym.bundle");
  const auto folder = DataFolder::Open(m_data, nullptr);
  ASSERT_TRUE(folder);

  struct Case {
    const char* path;
    DataFolder::Kind kind;
  };
  // Missing means the path could be created, even when its parent is absent too (none/x). Refused
  // covers a link at any position, a file used as a directory (file/x), a directory where a file
  // is expected (real) and a path that climbs out with "..".
  for (const Case& c : std::vector<Case>{{"real/x", DataFolder::Kind::Missing},
                                         {"none/x", DataFolder::Kind::Missing},
                                         {"file", DataFolder::Kind::File},
                                         {"link/target", DataFolder::Kind::Refused},
                                         {"file/x", DataFolder::Kind::Refused},
                                         {"sym.bundle", DataFolder::Kind::Refused},
                                         {"real", DataFolder::Kind::Refused},
                                         {"../outside/target", DataFolder::Kind::Refused}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folder->Inspect(c.path).kind, c.kind);
  }
  std::string why;
  EXPECT_FALSE(folder->CreateFile("link/new", &why));
  EXPECT_FALSE(folder->OpenFile("sym.bundle", &why));
  EXPECT_FALSE(folder->OpenFile("link/target", &why));
  // The source is a plain file, so only the link in the destination can make this fail, and the
  // source must then still be in place.
  EXPECT_FALSE(folder->Rename("file", "link/moved", &why));
  EXPECT_TRUE(fs::exists(m_data / "file"));
  // The results of these removals are not checked. What counts is that the target behind the links
  // survives.
  folder->RemoveTree("link");
  folder->RemoveTree("sym.bundle");
  EXPECT_EQ(FileText(m_outside / "target"), "outside");
  EXPECT_FALSE(fs::exists(m_outside / "new"));
  EXPECT_FALSE(fs::exists(m_outside / "moved"));
}

TEST_F(UpdateStoreTest, CommitPutsTheStagedFilesAndTheListInPlace) {
  // This file is in the new list but is neither staged nor named to Commit, so it has to come
  // through untouched.
  write(m_data / "kept.bundle", "kept");
  write(m_data / "changed.bundle", "old");
  auto store = UpdateStore::Open(m_data, nullptr);
  ASSERT_TRUE(store);
  // One path replaces an existing file, the other needs a directory that does not exist yet.
  for (const auto& [path, text] : {std::pair{"changed.bundle", "new"}, std::pair{"hotfix/HotFix_Common.dll", "dll"}}) {
    auto staged = store->Stage(path, nullptr);
    ASSERT_TRUE(staged);
    ASSERT_TRUE(staged->Write(std::as_bytes(std::span(text, std::strlen(text)))));
    EXPECT_EQ(staged->Finish(), md5(text));
  }
  // Staged files are not in place before the commit.
  EXPECT_EQ(FileText(m_data / "changed.bundle"), "old");
  EXPECT_FALSE(fs::exists(m_data / "hotfix"));

  const VersionFileModel next =
      list({{"kept.bundle", "kept"}, {"changed.bundle", "new"}, {"hotfix/HotFix_Common.dll", "dll"}}, "240701.1");
  std::string why;
  // The first argument is the complete new list, the second just the paths that were staged.
  ASSERT_TRUE(store->Commit(next, {"changed.bundle", "hotfix/HotFix_Common.dll"}, &why)) << why;
  EXPECT_EQ(FileText(m_data / "changed.bundle"), "new");
  EXPECT_EQ(FileText(m_data / "hotfix/HotFix_Common.dll"), "dll");
  EXPECT_EQ(FileText(m_data / "kept.bundle"), "kept");
  EXPECT_EQ(FileText(m_data / "VersionFile.txt"), next.Serialize());
  // Comparing with Serialize() alone would still pass if Serialize stopped writing the byte order
  // mark, so its bytes are checked separately.
  EXPECT_TRUE(FileText(m_data / "VersionFile.txt").starts_with("\xEF\xBB\xBF"));
  EXPECT_FALSE(fs::exists(m_data / "~staging"));
  EXPECT_FALSE(fs::exists(m_data / "VersionFile.txt~"));
}

TEST_F(UpdateStoreTest, AnUpdateCutShortBeforeItsCommitIsClearedAtStart) {
  const VersionFileModel old = list({{"a.bundle", "old"}}, "240620.2");
  write(m_data / "a.bundle", "old");
  write(m_data / "VersionFile.txt", old.Serialize());
  // Staged files without a list beside them are the state before the commit point, so recovery
  // throws them away, complete or not.
  write(m_data / "~staging/files/a.bundle", "new");
  write(m_data / "~staging/files/b/c.bundle", "half");
  apptest::LogLines log;
  UpdateStore::Recover(m_data);
  EXPECT_FALSE(fs::exists(m_data / "~staging"));
  EXPECT_EQ(FileText(m_data / "a.bundle"), "old");
  // The staged b/c.bundle would have needed this new directory, so its absence shows that nothing
  // was moved out of staging.
  EXPECT_FALSE(fs::exists(m_data / "b"));
  EXPECT_EQ(FileText(m_data / "VersionFile.txt"), old.Serialize());
  // Two files were staged but one line is logged: the clean-up is reported once, not per file.
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(UpdateStoreTest, AnUpdateCutShortAfterItsCommitPointIsFinishedAtStart) {
  // The list in place is still the old one while a.bundle is already new. The old a.bundle is
  // gone, so the only whole state left to reach is the new one.
  write(m_data / "VersionFile.txt", list({{"a.bundle", "old"}, {"b.bundle", "old"}}, "240620.2").Serialize());
  write(m_data / "b.bundle", "old");
  // The crash came after a.bundle had been moved into place.
  const VersionFileModel next = list({{"a.bundle", "new a"}, {"b.bundle", "new b"}}, "240701.1");
  write(m_data / "a.bundle", "new a");
  write(m_data / "~staging/files/b.bundle", "new b");
  // The list inside the staging folder is what sets this case apart from the previous test. It
  // names a.bundle, which is no longer staged, and recovery has to accept that as already moved.
  write(m_data / "~staging/VersionFile.txt", next.Serialize());
  UpdateStore::Recover(m_data);
  EXPECT_EQ(FileText(m_data / "a.bundle"), "new a");
  EXPECT_EQ(FileText(m_data / "b.bundle"), "new b");
  EXPECT_EQ(FileText(m_data / "VersionFile.txt"), next.Serialize());
  EXPECT_FALSE(fs::exists(m_data / "~staging"));
}

TEST_F(UpdateStoreTest, ALocalCopyBehindALinkIsRefusedNotRead) {
  write(m_outside / "secret", "secret");
  fs::create_directory_symlink(m_outside, m_data / "res");
  auto store = UpdateStore::Open(m_data, nullptr);
  ASSERT_TRUE(store);
  const UpdateStore::Local local = store->LocalFile("res/secret");
  // A refused file and a missing one both come without an MD5, so the refused flag is what tells
  // them apart.
  EXPECT_TRUE(local.refused);
  EXPECT_FALSE(local.md5);
  EXPECT_FALSE(store->LocalFile("missing.bundle").refused);
  EXPECT_FALSE(store->LocalFile("missing.bundle").md5);
}

}  // namespace
}  // namespace app
