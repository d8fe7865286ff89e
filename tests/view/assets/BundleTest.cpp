// Bundles: the archive round trip, the folder and plain-file forms, broken
// archives, refused paths and links that lead out of the root.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/view/assets/AssetTestSupport.h"
#include "view/assets/Bundle.h"

namespace {

using view::Bundle;
namespace fs = std::filesystem;

// Lays out archives, folders, plain files and symbolic links under the fixture's root and opens
// them through Bundle::Open with paths relative to that root. Bundle::WriteArchive supplies
// well-formed archives, and the corruption test damages copies of one, so its faults sit at known
// places. Refusals are checked by the empty result and mostly by the exact error text too. The
// fixture adds nothing to AssetRoot, so each test writes the files it needs.
class BundleTest : public viewtest::AssetRoot {};

TEST_F(BundleTest, AnArchiveReadsBackWhatWasWritten) {
  // The length must be given: the data starts with a zero byte, and a string built from the bare
  // literal would stop there and be empty.
  const std::string binary("\0\x01\xff\x7f", 4);
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"unit.json", R"({"template": 1})"}, {"bt_hp_bar1.png", binary}, {"empty.txt", ""}, {"确定.json", "ok"}};
  std::string error;
  ASSERT_TRUE(Bundle::WriteArchive(root / "prefab" / "battle.bundle", entries, &error)) << error;
  EXPECT_FALSE(fs::exists(root / "prefab" / "battle.bundle.tmp"));

  const auto b = Bundle::Open(root, "prefab/battle", &error);
  ASSERT_TRUE(b) << error;
  // Names come back in the order they were written, not sorted.
  EXPECT_EQ(b->Names(), (std::vector<std::string>{"unit.json", "bt_hp_bar1.png", "empty.txt", "确定.json"}));
  EXPECT_EQ(b->Read("unit"), R"({"template": 1})");
  EXPECT_EQ(b->Read("bt_hp_bar1"), binary);
  EXPECT_EQ(b->Read("BT_HP_BAR1"), binary) << "case ignored when no exact match";
  // An empty asset is a value that holds an empty string, unlike a missing one, which gives no
  // value at all.
  EXPECT_EQ(b->Read("empty"), "");
  EXPECT_EQ(b->Read("确定"), "ok");
  // Find maps a name without its extension to the name as stored.
  EXPECT_EQ(b->Find("unit"), "unit.json");
  EXPECT_FALSE(b->Read("missing"));
}

TEST_F(BundleTest, FolderAndPlainFileFormsAndTheirOrderOfLookup) {
  Write("images/battle/bt_tips_1.png", "one");
  Write("images/battle/bt_tips_2.png", "two");
  Write("images/battle/sub/deeper.png", "not an asset of the folder");
  Write("res/json/basic_cards.json", "[]");
  const auto folder = Bundle::Open(root, "images/battle");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->Names(), (std::vector<std::string>{"bt_tips_1.png", "bt_tips_2.png"}));
  EXPECT_EQ(folder->Read("bt_tips_2"), "two");
  // A path that names a file opens as a bundle of one asset, found by the file's name without its
  // extension.
  const auto plain = Bundle::Open(root, "res/json/basic_cards.json");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Read("basic_cards"), "[]");

  // An archive of the same path wins over the folder.
  ASSERT_TRUE(Bundle::WriteArchive(root / "images" / "battle.bundle", {{"bt_tips_1.png", "archived"}}));
  // The folder still holds "one" under the same name, so reading "archived" shows which form was
  // chosen.
  EXPECT_EQ(Bundle::Open(root, "images/battle")->Read("bt_tips_1"), "archived");

  std::string error;
  EXPECT_FALSE(Bundle::Open(root, "images/missing", &error));
  EXPECT_EQ(error, "bundle images/missing is missing");
}

TEST_F(BundleTest, BrokenArchivesAreRefusedWithOneLine) {
  // The 100-byte entry leaves room to cut 50 bytes off the end and still damage only the data,
  // with the table before it left whole.
  ASSERT_TRUE(Bundle::WriteArchive(root / "good.bundle", {{"a.json", std::string(100, 'a')}, {"b.json", "bb"}}));
  std::ifstream in(root / "good.bundle", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  std::string bigOffset = whole;
  // Byte 27: 8 bytes of magic, 4 of entry count, 2 before the name, 6 for "a.json", then the last
  // of the offset's 8 bytes, which is the highest because the low byte is stored first.
  bigOffset[8 + 4 + 2 + 6 + 7] = '\x7f';  // the first entry's offset's top byte: far past the end
  std::string hugeCount = whole;
  // The count fills bytes 8 to 11, low byte first, so this raises it to more than two thousand
  // million entries.
  hugeCount[11] = '\x7f';
  // Faults in the magic or the count report "not a bundle archive"; faults in the table or the
  // data report "truncated or corrupt". The cut at 20 bytes (8 + 4 + 2 + 6) ends right after the
  // first name, where its offset should begin.
  const Case cases[] = {
      {"empty", "", "bundle broken is not a bundle archive"},
      {"wrong magic", "OSTBNDL0" + whole.substr(8), "bundle broken is not a bundle archive"},
      {"cut in the table", whole.substr(0, 20), "bundle broken is truncated or corrupt"},
      {"data cut short", whole.substr(0, whole.size() - 50), "bundle broken is truncated or corrupt"},
      {"offset past the end", bigOffset, "bundle broken is truncated or corrupt"},
      {"absurd entry count", hugeCount, "bundle broken is not a bundle archive"},
  };
  for (const Case& k : cases) {
    Write("broken.bundle", k.bytes);
    std::string error;
    EXPECT_FALSE(Bundle::Open(root, "broken", &error)) << k.what;
    EXPECT_EQ(error, k.error) << k.what;
  }
}

TEST_F(BundleTest, UnsafePathsAreRefusedBeforeAnyFileIsTouched) {
  struct Case {
    const char* path;
    bool safe;
  };
  // A path is refused when empty or absolute, when a part is empty, "." or "..", or when it holds
  // a backslash, a space, a colon or a non-ASCII letter. Asset names inside an archive are freer:
  // 确定.json is accepted there.
  const Case cases[] = {
      {"prefab/battle", true},   {"res/json/basic_cards.json", true}, {"a-b_c.d/e", true},
      {"", false},               {"/etc/passwd", false},              {"../outside", false},
      {"a/../b", false},         {"a/./b", false},                    {"a//b", false},
      {"a/b/", false},           {"a\\b", false},                     {"a b", false},
      {"ümlaut", false},         {"C:x", false},
  };
  for (const Case& k : cases) EXPECT_EQ(view::IsSafeRelativePath(k.path), k.safe) << k.path;
  // The length limit is inclusive: 512 characters pass, 513 do not.
  EXPECT_TRUE(view::IsSafeRelativePath(std::string(512, 'a')));
  EXPECT_FALSE(view::IsSafeRelativePath(std::string(513, 'a')));
  std::string error;
  EXPECT_FALSE(Bundle::Open(root, "../etc", &error));
  // The wording differs from the "is missing" error, which shows that the path itself was turned
  // down and not merely looked up in vain.
  EXPECT_EQ(error, "bundle path refused: \"../etc\"");
}

TEST_F(BundleTest, LinksThatLeadOutOfTheRootAreRefused) {
  // A sibling of root that carries root's name, so it lies outside the tree the bundles may read
  // from.
  const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
  fs::create_directories(outside / "secret");
  std::ofstream(outside / "secret" / "key.txt") << "secret";
  std::ofstream(outside / "alone.json") << "{}";
  fs::create_directories(root / "images");
  // The three links cover a whole folder, a plain file and, further down, a single file inside a
  // real folder.
  fs::create_directory_symlink(outside / "secret", root / "images" / "linked");
  fs::create_symlink(outside / "alone.json", root / "plain.json");
  fs::create_directories(root / "mixed");
  std::ofstream(root / "mixed" / "inside.png") << "in";
  fs::create_symlink(outside / "secret" / "key.txt", root / "mixed" / "key.txt");

  std::string error;
  EXPECT_FALSE(Bundle::Open(root, "images/linked", &error));
  EXPECT_EQ(error, "bundle images/linked leads out of its root");
  EXPECT_FALSE(Bundle::Open(root, "plain.json", &error));
  // Here the link costs only its own entry: the folder opens, and key.txt is neither listed nor
  // readable.
  const auto mixed = Bundle::Open(root, "mixed");
  ASSERT_TRUE(mixed) << "a folder keeps its own files";
  EXPECT_EQ(mixed->Names(), (std::vector<std::string>{"inside.png"}));
  EXPECT_FALSE(mixed->Read("key"));
  // outside is not below root, so the test has to remove it itself.
  fs::remove_all(outside);
}

}  // namespace
