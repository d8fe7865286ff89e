// The art generator as the build runs it: every file it lists exists and
// decodes at its listed size, every unit has its three skins, a soldier is
// skin-coloured at its centre, the flipbooks and the sample template load
// through the asset layer, and bad input stops it with one line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "tests/view/support/LogCapture.h"
#include "tests/view/support/Programs.h"
#include "view/assets/Assets.h"
#include "view/render/ImageCodec.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using view::testing::ReadFile;

// Runs the tool; the exit status, stderr kept in `err`.
int RunTool(const std::string& args, std::string* err = nullptr) {
  // With empty `args` the command is the tool's path and a space, which is how the last test runs
  // it without an output folder.
  const auto run = view::testing::RunCommand(std::string(OSTRELLE_GENASSETS) + " " + args);
  if (err) *err = run.err;
  return run.status;
}

// Gives each test an empty output folder and removes it afterwards. The folder's name carries the
// process id, so test processes running side by side do not write into each other's output, while
// tests within one process reuse the name in turn.
class Genassets : public ::testing::Test {
 protected:
  void SetUp() override {
    m_out = fs::temp_directory_path() / ("ostrelle_assets_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind. The folder is not
    // created here, so the tool has to make it itself.
    fs::remove_all(m_out);
  }
  void TearDown() override { fs::remove_all(m_out); }
  fs::path m_out;
};

TEST_F(Genassets, WritesEveryListedPictureAndTheyDecode) {
  // An ASSERT, because everything below reads what this run wrote. The macro must be a string
  // literal, since it is joined to its neighbours at compile time.
  ASSERT_EQ(RunTool(m_out.string() + " --data " OSTRELLE_SOURCE_DIR "/data"), 0);
  const Json index = Json::parse(ReadFile(m_out / "index.json"));
  ASSERT_TRUE(index["images"].is_array());

  // Paths relative to the output folder, with forward slashes. The set is filled from the images,
  // flipbooks, templates, lighting and sounds before the walk over the disk compares against it.
  std::set<std::string> listed;
  std::set<std::pair<int, std::string>> unitSkins;
  for (const Json& image : index["images"]) {
    const std::string file = image["file"];
    listed.insert(file);
    std::string error;
    const auto decoded = view::DecodeImage(ReadFile(m_out / file), &error);
    ASSERT_TRUE(decoded) << file << ": " << error;
    EXPECT_EQ(decoded->width, image["width"].get<int>()) << file;
    EXPECT_EQ(decoded->height, image["height"].get<int>()) << file;
    // Only pictures that carry a "unit" key count towards the skins; cards, bars and the like are
    // listed without one.
    if (image.contains("unit")) unitSkins.insert({image["unit"].get<int>(), image["skin"].get<std::string>()});
  }
  // Adds only the book's json. Its sheet must already be listed as an image, which the flipbook
  // loop further down checks.
  for (const Json& book : index["flipbooks"]) listed.insert(book["json"].get<std::string>());
  for (const Json& t : index["templates"]) listed.insert(t["file"].get<std::string>());
  // The sample map's baked light: its record names its four pictures.
  ASSERT_EQ(index["lighting"].size(), 1u);
  for (const Json& l : index["lighting"]) {
    listed.insert(l["file"].get<std::string>());
    const Json record = Json::parse(ReadFile(m_out / l["file"].get<std::string>()));
    // The record names its pictures without folder or extension, so a name `x` must be listed as
    // `lightmaps/x.png`. Only the sections read so far are in the set, so the pictures have to
    // come from the images.
    for (const Json& t : record["components"][0]["textureData"])
      for (const char* key : {"lightmapNear", "lightmapFar"})
        EXPECT_TRUE(listed.count("lightmaps/" + t[key].get<std::string>() + ".png")) << t[key];
  }
  for (const Json& sound : index["sounds"]) listed.insert(sound["file"].get<std::string>());
  // Nothing on disk that the index does not list.
  for (const auto& entry : fs::recursive_directory_iterator(m_out)) {
    // The index does not list itself, so it is exempt. Folders are skipped, as only files are
    // listed.
    if (entry.is_regular_file() && entry.path().filename() != "index.json") {
      // generic_string gives forward slashes, the form the index uses. A leftover or unlisted file
      // fails here by its path.
      EXPECT_TRUE(listed.count(fs::relative(entry.path(), m_out).generic_string())) << entry.path();
    }
  }

  // Every unit row has blue, red and gold.
  const Json units = Json::parse(ReadFile(OSTRELLE_SOURCE_DIR "/data/res/json/basic_cards_unit.json"));
  // Column 0 is the unit's id, so a row starting with 101 needs the pairs (101, blue), (101, red)
  // and (101, gold).
  for (const Json& row : units)
    for (const char* skin : {"blue", "red", "gold"})
      EXPECT_TRUE(unitSkins.count({row[0].get<int>(), skin})) << row[0] << " " << skin;
  const Json cards = Json::parse(ReadFile(OSTRELLE_SOURCE_DIR "/data/res/json/basic_cards.json"));
  // A card row starting with 7 needs `cards/card_7.png`.
  for (const Json& row : cards)
    EXPECT_TRUE(listed.count("cards/card_" + std::to_string(row[0].get<int>()) + ".png")) << row[0];
  for (const char* name : {"cards/card_bg_1.png", "cards/card_energy_0.png", "bars/bar_back.png",
                           "decals/decal_ring_blue.png", "bullets/bullet_beam.png", "buffs/buff_stun.png"})
    EXPECT_TRUE(listed.count(name)) << name;

  // The four samples, a stand-in for every unit's skeleton (by skin), the
  // shared burst and the death puff.
  ASSERT_GT(index["flipbooks"].size(), 4u);
  std::set<std::string> books;
  for (const Json& book : index["flipbooks"]) {
    books.insert(book["name"]);
    EXPECT_TRUE(listed.count(book["file"].get<std::string>())) << book["file"];
    const auto sheet = view::DecodeImage(ReadFile(m_out / book["file"].get<std::string>()));
    ASSERT_TRUE(sheet);
    // A sample's sheet has a cell per frame and a row per named side; the
    // battle's sheets whole cells (their frames name cells in the json).
    const int rows = book["rows"].is_array() ? static_cast<int>(book["rows"].size()) : book["rows"].get<int>();
    // With "frames", the width is exact: 8 frames of 64 pixels need a sheet 512 wide. Without it,
    // the width only has to be a multiple of the frame's width.
    if (book.contains("frames")) {
      EXPECT_EQ(sheet->width, book["frameWidth"].get<int>() * book["frames"].get<int>()) << book["name"];
    } else {
      EXPECT_EQ(sheet->width % book["frameWidth"].get<int>(), 0) << book["name"];
    }
    EXPECT_EQ(sheet->height, book["frameHeight"].get<int>() * rows) << book["name"];
  }
  // A set drops duplicates, so the sizes agree only when no two books share a name.
  EXPECT_EQ(books.size(), index["flipbooks"].size()) << "one flipbook a name";
  for (const char* name : {"bob", "squash", "flash", "shrink-fade", "fx_burst", "die"})
    EXPECT_TRUE(books.count(name)) << name;
  for (const Json& row : units) {
    // Column 2 names the skeleton. The size is tested first because indexing a const json array
    // past its end is undefined; rows with no name there need no book.
    if (row.size() > 2 && row[2].is_string() && !row[2].get<std::string>().empty()) {
      EXPECT_TRUE(books.count(row[2].get<std::string>())) << "the skeleton of unit " << row[0];
    }
  }
}

TEST_F(Genassets, TheFlipbooksAndTheButtonTemplateLoadThroughTheAssetLayer) {
  ASSERT_EQ(RunTool(m_out.string()), 0);
  // Set up before the assets load, so that the check at the end covers what the loads log.
  view::testing::LogCapture log;
  view::TextureRegistry textures;
  view::Assets assets(m_out, textures);
  // The asset names carry a `flip_` prefix that the index's book names, such as `bob`, do not.
  for (const char* book : {"flip_bob", "flip_squash", "flip_flash", "flip_shrink-fade"}) {
    view::TextureId sheet;
    const auto data = assets.LoadFlipbook("flipbooks", book, sheet);
    ASSERT_TRUE(data) << book;
    // The data and its picture are checked apart: a book that parses must also have a sheet other
    // than the placeholder.
    EXPECT_NE(sheet, textures.Placeholder()) << book;
    ASSERT_NE(data->Find("animation"), nullptr) << book;
  }
  view::Scene scene;
  const view::NodeHandle button = assets.Instantiate(scene, "templates", "button_ok");
  ASSERT_TRUE(button);
  EXPECT_EQ(scene.Name(button), "btnOk");
  EXPECT_NE(scene.Get<view::Button>(button), nullptr);
  const auto* image = scene.Get<view::UiImage>(button);
  ASSERT_NE(image, nullptr);
  // Textures are looked up by path without the extension.
  EXPECT_EQ(image->sprite.page, textures.Find("ui/button"));
  // The label sits on a node named "Text" found from the button, not on the button itself.
  const auto* label = scene.Get<view::Text>(scene.Find(button, "Text"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "确定");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Little-endian fields of a WAV header.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Goes from the highest byte down, so the bytes 44 AC 00 00 (hex) give 0xAC44, 44100. The cast
  // to unsigned char keeps a byte of 0x80 or more from spreading its sign over the upper bits. `at
  // + size` must lie within `bytes`, and `size` may be at most 4.
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST_F(Genassets, TheScreensMusicIsWrittenAsWaveFilesThatLoopWithoutAClick) {
  ASSERT_EQ(RunTool(m_out.string() + " --data " OSTRELLE_SOURCE_DIR "/data"), 0);
  const Json index = Json::parse(ReadFile(m_out / "index.json"));
  std::set<std::string> names;
  for (const Json& sound : index["sounds"]) {
    const std::string file = sound["file"];
    SCOPED_TRACE(file);
    names.insert(sound["name"].get<std::string>());
    const std::string wav = ReadFile(m_out / file);
    // The header takes 44 bytes, and the fixed offsets below may be read only once they are known
    // to exist.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(wav, 34, 2), 16u) << "16-bit";
    const std::uint32_t rate = le(wav, 24, 4);
    const std::uint32_t data = le(wav, 40, 4);
    EXPECT_EQ(wav.size(), 44u + data);
    // The RIFF size leaves out its own tag and size field: 44 + data - 8 = 36 + data.
    EXPECT_EQ(le(wav, 4, 4), 36u + data);
    // The product is cut to whole samples before it is doubled to bytes: 2 seconds at 22050 make
    // 44100 samples, 88200 bytes.
    EXPECT_EQ(data, static_cast<std::uint32_t>(sound["seconds"].get<double>() * rate) * 2);
    // The first sample and the one after the last are both the start of a
    // cycle: the loop's seam is where the wave crosses zero.
    const auto sample = [&](std::uint32_t i) { return static_cast<std::int16_t>(le(wav, 44 + 2 * i, 2)); };
    EXPECT_EQ(sample(0), 0);
    // When the loop wraps, this last sample is followed by sample 0, which is zero, so the jump at
    // the seam stays under 600.
    EXPECT_LT(std::abs(sample(data / 2 - 1)), 600);
    int loudest = 0;
    // The peak, taken as an int so that the absolute value of -32768 fits.
    for (std::uint32_t i = 0; i < data / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(sample(i))));
    EXPECT_GT(loudest, 1000) << "audible";
    EXPECT_LT(loudest, 8000) << "soft";
  }
  // The music the screen stubs play, the card bar's sounds, a skill's sound
  // and a card's voice.
  for (const char* name : {"main", "splash", "troop_card_click", "battle_card_push", "battle_card_push_error",
                           "sfx_blade", "vo_footman"})
    EXPECT_TRUE(names.count(name)) << name;
  // The other direction: a name outside these five must carry the prefix of a skill's sound or a
  // voice, so a stray sound fails.
  const std::set<std::string> named{"main", "splash", "troop_card_click", "battle_card_push",
                                    "battle_card_push_error"};
  for (const std::string& name : names)
    EXPECT_TRUE(named.contains(name) || name.starts_with("sfx_") || name.starts_with("vo_")) << name;
}

TEST_F(Genassets, ASoldierShowsItsSkinAtTheCentre) {
  ASSERT_EQ(RunTool(m_out.string()), 0);
  const struct {
    const char* file;
    int r, g, b;
  } cases[] = {{"units/unit_101_blue.png", 58, 120, 230},
               {"units/unit_101_red.png", 214, 58, 58},
               {"units/unit_201_gold.png", 232, 182, 40}};
  for (const auto& c : cases) {
    const auto image = view::DecodeImage(ReadFile(m_out / c.file));
    ASSERT_TRUE(image) << c.file;
    // Pixels are stored row by row, four bytes each. In a 64 x 64 picture the centre starts at (32
    // * 64 + 32) * 4 = 8320.
    const std::size_t at = (static_cast<std::size_t>(image->height / 2) * image->width + image->width / 2) * 4;
    // The colours are compared exactly, so any shading or blending over the centre pixel would
    // fail the test.
    EXPECT_EQ(image->rgba[at], c.r) << c.file;
    EXPECT_EQ(image->rgba[at + 1], c.g) << c.file;
    EXPECT_EQ(image->rgba[at + 2], c.b) << c.file;
    EXPECT_EQ(image->rgba[at + 3], 255) << c.file;
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(image->rgba[3], 0) << c.file << ": the corner is transparent";
  }
}

TEST_F(Genassets, BadInputStopsWithOneLine) {
  // Lies inside the fixture's folder, so TearDown removes it as well.
  const fs::path badData = m_out / "bad";
  fs::create_directories(badData / "res" / "json");
  // The temporary stream closes at the end of this statement, so the table is on disk before the
  // tool runs. Its row has an id and a name but no third column.
  std::ofstream(badData / "res" / "json" / "basic_cards_unit.json") << "[[101, \"Footman\"]]";
  // A missing argument gives status 2; input or output that cannot be used gives 1. /dev/null is
  // no directory, so no folder can be made under it.
  const struct {
    const char* name;
    std::string args;
    int status;
  } cases[] = {
      {"no output folder", "", 2},
      {"missing tables", (m_out / "a").string() + " --data /nonexistent", 1},
      {"a row without its kind", (m_out / "b").string() + " --data " + badData.string(), 1},
      {"output under a file", "/dev/null/assets", 1},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(RunTool(c.args, &err), c.status) << c.name;
    // Exactly one newline: a silent failure has none, and a second message would add another.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
  }
  // The run that failed on the bad row must not leave an index that makes its folder look
  // complete.
  EXPECT_FALSE(fs::exists(m_out / "b" / "index.json"));
}

}  // namespace
