/*
 * Checks how the client's saved version list decides whether a file is loaded from the download
 * folder or the packaged root, and ends with the MD5 helpers. A path test writes VersionFile.txt
 * into a temporary folder, lets a new VersionMgr read it through GetClientVersion, and then asks
 * AssetbundleLoader for paths. The loader's calls are static and take no manager, so the list has
 * to be read before they are made. The settings and versions are process-wide statics, which is
 * why the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/update/AssetbundleLoader.h"
#include "app/update/Md5.h"
#include "app/update/VersionMgr.h"
#include "battle/ports/VersionConfig.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using HotFix_Common::VersionConfig;

constexpr char kDll[] = "hotfix/HotFix_Common.dll";

// A download folder of its own and the version statics put back afterwards.
class FilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedRes = VersionConfig::res_version;
    // Process id and test name together keep the folders apart when several test processes run at
    // once.
    m_dir = fs::temp_directory_path() / ("ostrelle_filepath_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    DownloadConfig::downLoadPath = m_dir.string();
    AssetbundleLoader::packagedRoot = "/packaged";
  }
  void TearDown() override {
    // Reading a list overwrites this static: after a list ending in 240701.1 it holds that
    // version, and a later test would start from it.
    VersionConfig::res_version = m_savedRes;
    VersionMgr::instance.reset();
    fs::remove_all(m_dir);
  }
  void writeVersionFile(const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // manager reads it.
    std::ofstream(m_dir / "VersionFile.txt", std::ios::binary) << text;
  }
  std::shared_ptr<VersionMgr> readVersions() {
    auto mgr = VersionMgr::Create();
    mgr->GetClientVersion();
    return mgr;
  }

  fs::path m_dir;
  std::string m_savedRes;
};

TEST_F(FilePathTest, WithoutALocalListEverythingIsPackaged) {
  // The null pass has to come first, while no file exists; the second pass writes an empty one.
  // The cast gives both elements one type.
  for (const char* content : {static_cast<const char*>(nullptr), ""}) {
    if (content) writeVersionFile(content);
    auto mgr = readVersions();
    EXPECT_EQ(mgr->appVersion(), VersionConfig::app_version);
    EXPECT_EQ(mgr->resVersion(), VersionConfig::res_version);
    EXPECT_FALSE(mgr->lastVersionFile().has_value());
    EXPECT_FALSE(mgr->CheckFileIsInVersionFile(kDll));
    EXPECT_EQ(AssetbundleLoader::GetFilePath(kDll), "/packaged/hotfix/HotFix_Common.dll");
  }
}

TEST_F(FilePathTest, AListedFileComesFromTheDownloadFolder) {
  for (const std::string bom : {"\xEF\xBB\xBF", ""}) {
    writeVersionFile(bom + "hotfix/HotFix_Common.dll,0123456789abcdef0123456789abcdef,240701.1\n240701.1");
    auto mgr = readVersions();
    EXPECT_EQ(mgr->resVersion(), "240701.1");
    EXPECT_EQ(VersionConfig::res_version, "240701.1");
    EXPECT_TRUE(mgr->CheckFileIsInVersionFile(kDll));
    EXPECT_EQ(AssetbundleLoader::GetFilePath(kDll), "file://" + m_dir.string() + "/hotfix/HotFix_Common.dll");
    // Keys compare exactly.
    EXPECT_FALSE(mgr->CheckFileIsInVersionFile("HotFix/HotFix_Common.dll"));
    EXPECT_EQ(AssetbundleLoader::GetFilePath("res/other.bundle"), "/packaged/res/other.bundle");
  }
}

TEST_F(FilePathTest, ALoadedListIsNotReadAgain) {
  writeVersionFile("a.bundle,0123456789abcdef0123456789abcdef,1\n1");
  // This manager keeps list 1 although the file is replaced before its second read.
  auto mgr = readVersions();
  writeVersionFile("b.bundle,0123456789abcdef0123456789abcdef,2\n2");
  mgr->GetClientVersion();
  EXPECT_EQ(mgr->resVersion(), "1");
  EXPECT_TRUE(mgr->CheckFileIsInVersionFile("a.bundle"));
}

TEST_F(FilePathTest, AListedBundleArchiveOpensFromTheDownloadFolder) {
  AssetbundleLoader::bundleRoot = "/packaged/bundles";
  writeVersionFile("ui/start.bundle,0123456789abcdef0123456789abcdef,1\n1");
  // The returned pointer is dropped at once, so the lookups below rely on the manager staying
  // alive without it.
  readVersions();
  EXPECT_EQ(AssetbundleLoader::GetBundleRoot("ui/start"), m_dir);
  EXPECT_EQ(AssetbundleLoader::GetBundleRoot("ui/battle"), fs::path("/packaged/bundles"));
  // The list names files: a bundle is its archive.
  EXPECT_EQ(AssetbundleLoader::GetBundleRoot("ui/start.bundle"), fs::path("/packaged/bundles"));
  // The fixture does not touch this static, so the test clears it itself.
  AssetbundleLoader::bundleRoot.clear();
}

TEST(Md5, DigestsAsTheVersionListWritesThem) {
  const std::string abc = "abc";
  const auto bytes = std::as_bytes(std::span(abc.data(), abc.size()));
  EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex(bytes), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(Md5Matches(bytes, "900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_FALSE(Md5Matches(bytes, "900150983cd24fb0d6963f7d28e17f73"));
  // An empty expected digest matches nothing, so a missing one cannot pass as a match.
  EXPECT_FALSE(Md5Matches(bytes, ""));
  // Fed in pieces, the same digest; the stream starts anew after each.
  Md5Stream stream;
  stream.Update(bytes.subspan(0, 1));
  stream.Update(bytes.subspan(1));
  EXPECT_EQ(stream.FinishHex(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(stream.FinishHex(), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace app
