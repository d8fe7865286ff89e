// The guided battle through the real program: ostrelle-play on adventure
// catalogue 99, the autoplay at the hero and the cards and a real click on
// the dialogue for each prompt, walks every prompt word for word to the win
// canvas, on the Null platform and in a real window under Xvfb, where the
// window is shot while prompts are up: the bubble with the route arrow, the
// finger over the crystal, the guide's box.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/maps/TutorialPromptTexts.h"
#include "tests/view/support/Programs.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Windowed.h"
#include "view/render/ImageCodec.h"

namespace {

namespace fs = std::filesystem;
using view::testing::Caught;
using view::testing::CountNear;
using view::testing::ProgramResult;
using view::testing::ReadFile;
using view::testing::Rgba;
using view::testing::RunCommand;

ProgramResult Play(const std::string& args) {
  return RunCommand(std::string(OSTRELLE_PLAY) + " --assets " + OSTRELLE_ASSETS + " --resources " + OSTRELLE_DATA +
                        " --room adventure --catalog 99 --seed 7 " + args,
                    Caught::OutAndErr);
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
  return lines;
}

void ExpectWholeTutorial(const ProgramResult& run) {
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "prompt: "), tutorialtest::PromptTexts());
  EXPECT_EQ(Lines(run.out, "tutorial finished at step "), std::vector<std::string>{"17: the win canvas is up"});
  EXPECT_EQ(Lines(run.out, "canvas "), std::vector<std::string>{"BattleWinSceneCanvas"}) << "the way back";
}

TEST(TutorialPlay, OnTheNullPlatformEveryPromptIsClickedAwayToTheWinCanvas) {
  ExpectWholeTutorial(Play("--null-platform"));
}

TEST(TutorialPlay, InAWindowThePromptTheArrowAndTheFingerShow) {
  OSTRELLE_REQUIRE_DISPLAY();
  const fs::path dir = fs::temp_directory_path() / ("tutorial_shots_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Prompt 3: the guide's box, the marker and its route arrow are up;
  // prompt 4: the bubble, and the finger over the crystal; prompt 16: the
  // guide's box in the fight.
  const ProgramResult run =
      Play("--speed 20 --screenshot-prompt 3 " + (dir / "p3.png").string() + " --screenshot-prompt 4 " +
           (dir / "p4.png").string() + " --screenshot-prompt 16 " + (dir / "p16.png").string());
  ExpectWholeTutorial(run);
  auto shot = [&](const char* name) {
    std::string error;
    auto image = view::DecodeImage(ReadFile(dir / name), &error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image;
  };
  // As drawn over the field (the canvas parts and markers are translucent).
  constexpr Rgba kGuideBox{30, 38, 42}, kBubble{232, 220, 189}, kArrow{60, 127, 163}, kFinger{175, 79, 149};
  if (const auto p3 = shot("p3.png")) {
    EXPECT_GT(CountNear(*p3, 100, 520, 1180, 700, kGuideBox, 12), 2000) << "the guide's box at the bottom";
    EXPECT_GT(CountNear(*p3, 0, 0, 1280, 520, kArrow, 25), 10) << "the route arrow's segments";
  }
  if (const auto p4 = shot("p4.png")) {
    EXPECT_GT(CountNear(*p4, 0, 0, 1280, 720, kBubble, 10), 2000) << "the bubble";
    EXPECT_GT(CountNear(*p4, 0, 0, 1280, 720, kFinger, 20), 10) << "the finger over the crystal";
  }
  if (const auto p16 = shot("p16.png")) {
    EXPECT_GT(CountNear(*p16, 100, 520, 1180, 700, kGuideBox, 12), 2000) << "the guide's box in the fight";
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
