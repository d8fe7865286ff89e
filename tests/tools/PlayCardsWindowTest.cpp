// A person plays cards in ostrelle-play's real window (Xvfb), with real
// window events pushed into SDL's queue by logic frame: a drag from a slot
// to a legal point gives exactly one placement operation whose Fix64 x and z
// are the ground point under the release (the test casts the ray itself,
// with the camera the program cast it with), and the unit stands there the
// next logic frame; a release over the cancel area, off the ground or out of
// range gives none; tap-then-tap places like a drag; the keys and the
// on-screen stick steer. Over the battle the status panel's texts equal the
// simulation's values at every logic frame, and the same operations played
// by the person seat's script give the same digests as the mouse did.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/view/support/Programs.h"
#include "tests/view/support/Windowed.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using view::testing::Caught;
using view::testing::DigestLines;
using view::testing::ReadFile;
using view::testing::RunCommand;

// The card bar's slots: 160 x 205 from x 1110 leftwards in steps of 165,
// their middle 610 pixels down (the bar's corner is the window's).
int SlotX(int slot) { return 1190 - 165 * (slot - 1); }
constexpr int kSlotY = 610;

struct Release {
  int frame;
  int slot;
  int x, y;
  bool tap;  // tap the slot, then tap the ground
  const char* outcome;
};

// Near the hero (the camera follows it), over the cancel area, above the
// battlefield where no ground is, far off.
const Release kReleases[] = {
    {100, 1, 660, 380, false, "placed"},       {140, 1, 640, 115, false, "cancelled"},
    {180, 1, 150, 150, false, "no ground"},    {220, 1, 600, 400, true, "placed"},
    {260, 1, 1150, 200, false, "out of range"}, {330, 1, 700, 350, false, "placed"},
};

json Step(int frame, std::vector<json> events) { return {{"frame", frame}, {"events", std::move(events)}}; }

void AddRelease(json& steps, const Release& r) {
  const int x = SlotX(r.slot);
  if (r.tap) {
    steps.push_back(Step(r.frame, {{"down", x, kSlotY}}));
    steps.push_back(Step(r.frame, {{"up", x, kSlotY}}));
    steps.push_back(Step(r.frame, {{"down", r.x, r.y}}));
    steps.push_back(Step(r.frame, {{"up", r.x, r.y}}));
    return;
  }
  steps.push_back(Step(r.frame, {{"down", x, kSlotY}}));
  steps.push_back(Step(r.frame, {{"move", x - 40, kSlotY - 40}}));
  steps.push_back(Step(r.frame, {{"move", (x + r.x) / 2, (kSlotY + r.y) / 2}}));
  steps.push_back(Step(r.frame, {{"move", r.x, r.y}}));
  steps.push_back(Step(r.frame, {{"up", r.x, r.y}}));
}

// Where the release's ray meets the ground's plane, cast through the
// inverse of the camera the program drew with, in doubles.
std::array<double, 2> GroundUnder(const json& drop) {
  double m[16], inv[16];
  for (int i = 0; i < 16; ++i) m[i] = drop["viewProjection"][i].get<double>();
  // Column-major 4 x 4 inverse by cofactors.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  const auto& v = drop["viewport"];
  const double nx = (drop["screen"][0].get<double>() - v[0].get<double>()) / v[2].get<double>() * 2 - 1;
  const double ny = 1 - (drop["screen"][1].get<double>() - v[1].get<double>()) / v[3].get<double>() * 2;
  auto unproject = [&](double z) {
    std::array<double, 4> p{};
    const double c[4] = {nx, ny, z, 1};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) p[row] += inv[col * 4 + row] / det * c[col];
    return std::array<double, 3>{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
  };
  const auto a = unproject(-1), b = unproject(1);
  const double height = drop["groundY"].get<double>();
  const double t = (height - a[1]) / (b[1] - a[1]);
  return {a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t};
}

std::vector<json> Lines(const fs::path& file) {
  std::vector<json> lines;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

std::int64_t Raw(const json& v) { return v.is_string() ? std::stoll(v.get<std::string>()) : v.get<std::int64_t>(); }

// Every slot in turn, dragged to the ground near the hero or to the
// cancel area (some tapped), every `step` frames from `from` to `to`.
void AddDrags(json& steps, int from, int to, int step) {
  for (int i = 0, frame = from; frame < to; ++i, frame += step)
    AddRelease(steps, {frame, i % 5 + 1, i % 3 == 2 ? 640 : 560 + 30 * (i % 5), i % 3 == 2 ? 115 : 340 + 20 * (i % 4),
                       i % 4 == 3, ""});
}

class PlayCards : public ::testing::Test {
 protected:
  void SetUp() override { OSTRELLE_REQUIRE_DISPLAY(); }
  fs::path Temp(const std::string& name) const {
    return fs::temp_directory_path() / ("play_cards_" + std::to_string(::getpid()) + "_" + name);
  }
};

TEST_F(PlayCards, TheMouseAndKeysPlayTheBattleAndTheirOperationsReplayIt) {
  json steps = json::array();
  for (const Release& r : kReleases) AddRelease(steps, r);
  // The keys steer up for a second, then the on-screen stick pulls right.
  steps.push_back(Step(280, {{"keydown", "W"}}));
  steps.push_back(Step(295, {{"keyup", "W"}}));
  steps.push_back(Step(300, {{"down", 200, 560}}));
  steps.push_back(Step(300, {{"move", 260, 560}}));
  steps.push_back(Step(315, {{"up", 260, 560}}));
  // Then every slot in turn, for the rest of the run.
  AddDrags(steps, 360, 640, 14);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const json& a, const json& b) { return a["frame"].get<int>() < b["frame"].get<int>(); });
  const fs::path input = Temp("input.json"), ops = Temp("ops.json"), drops = Temp("drops.txt"), hud = Temp("hud.txt");
  std::ofstream(input) << steps.dump();
  const std::string battle = "--room single --seed 7 --frames 660 --digest 60";
  const auto played =
      RunCommand(std::string(OSTRELLE_PLAY) + " " + battle + " --speed 1000 --input " + input.string() + " --ops-out " +
                     ops.string() + " --drops-out " + drops.string() + " --hud-out " + hud.string(),
                 Caught::OutAndErr);
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_NE(played.out.find("person: player 1001"), std::string::npos) << played.out;
  ASSERT_EQ(played.out.find("steps left"), std::string::npos) << "every step was pushed: " << played.out;

  const std::vector<json> releases = Lines(drops), hudLines = Lines(hud);
  const json script = json::parse(ReadFile(ops));
  // The table's releases, each as expected.
  for (const Release& r : kReleases) {
    // A release comes a few rendered frames after its step's frame.
    const json* found = nullptr;
    for (const json& d : releases)
      if (!found && d["frame"].get<int>() >= r.frame && d["frame"].get<int>() <= r.frame + 3) found = &d;
    ASSERT_NE(found, nullptr) << "no release at frame " << r.frame;
    EXPECT_EQ((*found)["outcome"], r.outcome) << "frame " << r.frame;
    EXPECT_EQ((*found)["screen"][0].get<float>(), static_cast<float>(r.x)) << "frame " << r.frame;
  }
  // Every placed release: its ground point is the ray's (within 16 raw
  // units, 1/256 of a metre, for the float camera against the doubles
  // here), exactly one operation carries it in the next frame, and the unit
  // stands there the frame after.
  int placed = 0;
  for (const json& d : releases) {
    if (d["outcome"] != "placed") continue;
    ++placed;
    const auto ground = GroundUnder(d);
    EXPECT_LE(std::abs(d["x"].get<std::int64_t>() - static_cast<std::int64_t>(ground[0] * 4096)), 16) << d.dump();
    EXPECT_LE(std::abs(d["z"].get<std::int64_t>() - static_cast<std::int64_t>(ground[1] * 4096)), 16) << d.dump();
    int carried = 0;
    for (const json& frame : script)
      for (const json& op : frame["ops"])
        if (op.value("cardId", 0) != 0 && Raw(op["placeCardX"]) == d["x"].get<std::int64_t>() &&
            Raw(op["placeCardY"]) == d["z"].get<std::int64_t>()) {
          ++carried;
          EXPECT_EQ(frame["frame"].get<int>(), d["frame"].get<int>() + 1) << d.dump();
          EXPECT_EQ(op["cardId"], d["cardId"]);
        }
    EXPECT_EQ(carried, 1) << d.dump();
    bool stands = false;
    for (const json& line : hudLines)
      for (const json& unit : line["newUnits"])
        stands |= unit["frame"].get<int>() == d["frame"].get<int>() + 2 &&
                  std::hypot(static_cast<double>(unit["x"].get<std::int64_t>() - d["x"].get<std::int64_t>()),
                             static_cast<double>(unit["z"].get<std::int64_t>() - d["z"].get<std::int64_t>())) < 4096;
    EXPECT_TRUE(stands) << "no unit at the release's point the frame after its operation: " << d.dump();
  }
  EXPECT_GE(placed, 5);
  int cardOps = 0, up = 0, right = 0;
  for (const json& frame : script)
    for (const json& op : frame["ops"]) {
      cardOps += op.value("cardId", 0) != 0;
      up += op.value("y", 0) == 100 && frame["frame"].get<int>() > 280 && frame["frame"].get<int>() <= 297;
      right += op.value("x", 0) > 0 && frame["frame"].get<int>() > 300 && frame["frame"].get<int>() <= 317;
    }
  EXPECT_EQ(cardOps, placed) << "one operation per placed release, none for the others";
  EXPECT_GE(up, 10) << "the W key steers up";
  EXPECT_GE(right, 5) << "the stick pulled right steers right";

  // The panel's texts are the simulation's values at every logic frame.
  ASSERT_GE(hudLines.size(), 650u);
  int frame = -1;
  for (const json& line : hudLines) {
    EXPECT_EQ(line["hud"], line["sim"]) << "frame " << line["frame"];
    EXPECT_EQ(line["frame"].get<int>(), frame + 1) << "a logic frame without a line";
    frame = line["frame"].get<int>();
  }

  // The same operations from the person seat's script: the same battle.
  const auto scripted = RunCommand(
      std::string(OSTRELLE_PLAY) + " --null-platform " + battle + " --script " + ops.string(), Caught::OutAndErr);
  ASSERT_EQ(scripted.status, 0) << scripted.err;
  ASSERT_EQ(DigestLines(played.out).size(), 11u) << played.out;
  EXPECT_EQ(DigestLines(scripted.out), DigestLines(played.out)) << "the mouse's battle is its operations' battle";
  for (const fs::path& f : {input, ops, drops, hud}) fs::remove(f);
}

// A key name the window system does not know is refused by name, once,
// and the run says it failed; the keys it knows still go.
TEST_F(PlayCards, AKeyTheWindowSystemDoesNotKnowIsRefusedByName) {
  const fs::path input = Temp("badkey.json");
  std::ofstream(input) << json::array({Step(20, {{"keydown", "NoSuchKey"}}), Step(25, {{"keydown", "W"}}),
                                       Step(30, {{"keyup", "W"}})})
                              .dump();
  const auto played = RunCommand(
      std::string(OSTRELLE_PLAY) + " --room single --seed 7 --frames 60 --speed 1000 --input " + input.string(),
      Caught::OutAndErr);
  fs::remove(input);
  EXPECT_EQ(played.status, 1) << played.err;
  const std::string said = "ostrelle-play: input: SDL knows no key \"NoSuchKey\"\n";
  const auto at = played.err.find(said);
  EXPECT_NE(at, std::string::npos) << played.err;
  EXPECT_EQ(played.err.find(said, at + 1), std::string::npos) << "once: " << played.err;
  EXPECT_EQ(played.err.find("knows no key \"W\""), std::string::npos) << played.err;
}

// Whole battles of three room types on the Null platform (the same screen,
// the same input path below the window): drags of every card to their end
// leave the battle that their operations, scripted, give.
TEST(PlayCardsWholeBattle, DragsToTheEndGiveTheBattleOfTheirOperations) {
  for (const char* room : {"single", "2v2", "3v3"}) {
    json steps = json::array();
    AddDrags(steps, 60, 20000, 15);
    const fs::path input = fs::temp_directory_path() / ("play_whole_" + std::to_string(::getpid()) + ".json");
    const fs::path ops = fs::temp_directory_path() / ("play_whole_ops_" + std::to_string(::getpid()) + ".json");
    std::ofstream(input) << steps.dump();
    const std::string battle = std::string("--null-platform --room ") + room + " --seed 11 --digest 300";
    const auto played = RunCommand(
        std::string(OSTRELLE_PLAY) + " " + battle + " --input " + input.string() + " --ops-out " + ops.string(),
        Caught::OutAndErr);
    ASSERT_EQ(played.status, 0) << room << ": " << played.err;
    EXPECT_NE(played.out.find("battle ended at frame"), std::string::npos) << room << ": " << played.out;
    const json script = json::parse(ReadFile(ops));
    int cards = 0;
    for (const json& frame : script) cards += frame["ops"][0].value("cardId", 0) != 0;
    EXPECT_GE(cards, 5) << room << ": cards were placed all along";
    const auto scripted =
        RunCommand(std::string(OSTRELLE_PLAY) + " " + battle + " --script " + ops.string(), Caught::OutAndErr);
    ASSERT_EQ(scripted.status, 0) << room << ": " << scripted.err;
    ASSERT_GE(DigestLines(played.out).size(), 3u) << room;
    EXPECT_EQ(DigestLines(scripted.out), DigestLines(played.out)) << room;
    fs::remove(input);
    fs::remove(ops);
  }
}

}  // namespace
