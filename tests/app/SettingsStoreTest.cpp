// The settings file: values and preferences survive into a second store on
// the same folder exactly as written; an unreadable file is moved aside and
// the defaults used; a write is whole or not at all.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/settings/DisplayQualitySetting.h"
#include "app/settings/GameConfig.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/UserDefault.h"
#include "battle/ports/GameConfig.h"

namespace {

namespace fs = std::filesystem;
using app::SettingsStore;

// Checks the settings code against real files, with a folder of its own for each test. What one
// store writes is read back through a second store on the same folder, so the values compared come
// from disk and not from the first one's memory. Captured log lines are counted as well, so a
// refusal must be reported and a good run must stay silent. The higher layers, audio, display
// quality and server address, are tested through the same store.
class Settings : public ::testing::Test {
 protected:
  fs::path file() const { return folder.path() / SettingsStore::kFileName; }
  battletest::TempDir folder;
  apptest::LogLines log;
};

TEST_F(Settings, ValuesAndPreferencesComeBackExactlyInASecondStore) {
  // Besides plain numbers, these hold what an XML round trip could lose: an empty text, outer
  // blanks, markup, line ends, control characters, and the mark that ends a CDATA section.
  const std::string values[] = {"",        "1",         "0.75",        "  padded  ", "中文设置", "<&>\"'",
                                "a\nb\r\nc", "\ttab", "\x01\x1f ctl", "]]> end"};
  {
    SettingsStore first(folder.path());
    int i = 0;
    for (const std::string& v : values) {
      EXPECT_TRUE(first.Set("value" + std::to_string(i), v));
      // The value is part of the key as well, so preference keys go through the same characters.
      // The names given to Set stay plain because it refuses ones such as "a b".
      EXPECT_TRUE(first.SetPref("pref key " + std::to_string(i) + " " + v, v));
      ++i;
    }
    EXPECT_TRUE(first.SetPref("MainPopWindow", "MultiplayerScene"));
  }
  const SettingsStore second(folder.path());
  int i = 0;
  for (const std::string& v : values) {
    EXPECT_EQ(second.Get("value" + std::to_string(i)), v) << i;
    EXPECT_EQ(second.GetPref("pref key " + std::to_string(i) + " " + v), v) << i;
    ++i;
  }
  EXPECT_EQ(second.GetPref("MainPopWindow"), "MultiplayerScene");
  EXPECT_EQ(second.Get("missing"), std::nullopt);
  EXPECT_TRUE(log.lines.empty());
  const std::string text = apptest::FileText(file());
  EXPECT_NE(text.find("<userDefaultRoot>"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(file().string() + ".tmp")) << "no temporary file is left behind";
}

TEST_F(Settings, TheNamedSettingsAndTheirDefaults) {
  {
    SettingsStore store(folder.path());
    const app::AudioSettings defaults = app::AudioSettings::Read(store);
    EXPECT_TRUE(defaults.music.on && defaults.effect.on && defaults.voice.on);
    EXPECT_EQ(defaults.effect.volume, 1.0f);
    app::AudioSettings changed = defaults;
    changed.music.on = false;
    changed.effect.volume = 0.25f;
    EXPECT_TRUE(changed.Write(store));
    EXPECT_TRUE(app::DisplayQualitySetting::SetDisplayQuality(store, 2, {}));
    // Refused, and the 2 stored just before must survive it, as the second store checks below.
    EXPECT_FALSE(app::DisplayQualitySetting::SetDisplayQuality(store, 99, {}));
  }
  const SettingsStore store(folder.path());
  const app::AudioSettings read = app::AudioSettings::Read(store);
  EXPECT_FALSE(read.music.on);
  // The switch overrides the volume: off gives 0, whatever volume is stored.
  EXPECT_EQ(read.music.Effective(), 0.0f);
  EXPECT_EQ(read.effect.volume, 0.25f);
  // Not a level the store could give here, so the check shows that the callback ran and got the
  // stored 2.
  int applied = -1;
  EXPECT_EQ(app::DisplayQualitySetting::InitDisplayQuality(store, [&](int level) { applied = level; }), 2);
  EXPECT_EQ(applied, 2);
  const std::string text = apptest::FileText(file());
  for (const char* key : {"musicSwitch", "musicVolume", "effectSwitch", "effectVolume", "voiceSwitch",
                          "voiceVolume", "quality"})
    EXPECT_NE(text.find(std::string("<") + key + ">"), std::string::npos) << key;
}

TEST_F(Settings, AnUnreadableFileIsMovedAsideAndTheDefaultsUsed) {
  const std::string whole =
      "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n  <musicSwitch>0</musicSwitch>\n  <quality>1</quality>\n"
      "</userDefaultRoot>\n";
  // The second text holds a complete musicSwitch and lacks only what follows, so it catches a
  // reader that keeps what it parsed before the error; Get must give nothing for it.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"cut after a child", whole.substr(0, whole.find("  <quality>"))},
      {"empty", ""},
      {"not XML", "musicSwitch=0"},
      {"another root", "<settings><musicSwitch>0</musicSwitch></settings>"},
  };
  for (const auto& c : cases) {
    log.lines.clear();
    fs::remove(file().string() + ".bad");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the store opens it.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.text;
    SettingsStore store(folder.path());
    EXPECT_EQ(store.Get("musicSwitch"), std::nullopt) << c.what;
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_FALSE(fs::exists(file())) << c.what;
    EXPECT_EQ(apptest::FileText(file().string() + ".bad"), c.text) << c.what << ": kept for a look";
    EXPECT_TRUE(store.SetInt("quality", 2)) << c.what;
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("quality", 0), 2) << c.what << ": a good file again";
    fs::remove(file());
  }
  std::ofstream(file(), std::ios::binary) << whole;
  log.lines.clear();
  // The counterpart to the cases above: the same text uncut gives 1, not the default 0.
  EXPECT_EQ(SettingsStore(folder.path()).GetInt("quality", 0), 1) << "a whole file reads";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Settings, RefusedNamesAndAFailedWriteAreLoggedAndTheOldFileStays) {
  SettingsStore store(folder.path());
  ASSERT_TRUE(store.Set("quality", "1"));
  for (const char* name : {"", "1st", "a b", "<x>", "playerPrefs"}) EXPECT_FALSE(store.Set(name, "v")) << name;
  // The length is given because a plain literal would end at the zero byte and leave a valid "a".
  EXPECT_FALSE(store.Set("quality", std::string("a\0b", 3)));
  EXPECT_FALSE(store.SetPref(std::string("k\0", 2), "v"));
  // Five names, one value and one preference key were refused, with one line each: 5 + 1 + 1 = 7.
  EXPECT_EQ(log.lines.size(), 7u);

  // A folder where the temporary file goes: the write fails for anyone.
  const std::string before = apptest::FileText(file());
  fs::create_directory(file().string() + ".tmp");
  log.lines.clear();
  EXPECT_FALSE(store.Set("quality", "2"));
  fs::remove(file().string() + ".tmp");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(store.Get("quality"), "2") << "kept for this run";
  EXPECT_EQ(apptest::FileText(file()), before) << "the file on disk is the old one, whole";
}

TEST_F(Settings, TheServerSettingsGoToTheSimulationWithItsDefaults) {
  using Sim = HotFix_Common::GameConfig;
  SettingsStore store(folder.path());
  app::GameConfig::Load(store);
  EXPECT_EQ(Sim::TcpClient, Sim::kDefaultTcpClient);
  EXPECT_EQ(Sim::TcpPort, Sim::kDefaultTcpPort);
  EXPECT_TRUE(app::GameConfig::Save(store, "game.example.org", 9100));
  EXPECT_EQ(Sim::TcpClient, "game.example.org");
  EXPECT_EQ(Sim::TcpPort, 9100);
  EXPECT_FALSE(app::GameConfig::Save(store, "bad host", 9100));
  // Beyond 65535, the highest TCP port.
  EXPECT_FALSE(app::GameConfig::Save(store, "host", 70000));

  log.lines.clear();
  // Set does not know what a value is for, so both are stored; it is Load that rejects them and
  // falls back to the defaults, with one line for each.
  store.Set(app::GameConfig::kTcpClientKey, "two words");
  store.Set(app::GameConfig::kTcpPortKey, "ninety");
  app::GameConfig::Load(store);
  EXPECT_EQ(Sim::TcpClient, Sim::kDefaultTcpClient);
  EXPECT_EQ(Sim::TcpPort, Sim::kDefaultTcpPort);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(app::GameConfig::InvalidPosition, (view::Vec3{1000, -15, 0}));
}

}  // namespace
