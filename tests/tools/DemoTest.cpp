// The platform layer's demo end to end. The scene on the Null backend gives
// a known draw list; the real program under Xvfb shows the sprite and the
// quad where the scene's own camera projects them, the label's glyphs
// inside their laid-out box and the button around them; bad assets cost one
// log line each and a magenta placeholder where a picture was expected,
// and the program still draws its frames; without a display it refuses in
// one line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "tests/view/support/Input.h"
#include "tests/view/support/LogCapture.h"
#include "tests/view/support/Pixels.h"
#include "tests/view/support/Programs.h"
#include "tests/view/support/Windowed.h"
#include "tools/demo/DemoScene.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/FixedStepPlatform.h"
#include "view/platform/NullPlatform.h"
#include "view/render/ImageCodec.h"
#include "view/scene/Camera.h"
#include "view/text/TextLayout.h"

namespace {

namespace fs = std::filesystem;
using demo::DemoLayout;
using view::testing::NearColour;
using view::testing::PixelAt;
using view::testing::Rgba;

// 33 frames of 1/64 s: the tween has run exactly half a second (the first
// frame has no time step), on the Null backend and in the window alike.
constexpr int kFrames = 33;
// The step is a power of two, so adding it up is exact: 32 steps after the first frame give 0.5 s
// with no rounding drift.
constexpr double kStep = 1.0 / 64;
// Must be kStep written in decimal. 1/64 is exactly 0.015625, so the program and the Null run move
// the tween by the same amount and their positions can be compared.
constexpr const char* kStepText = "0.015625";
// The size that both the projections and the screenshot are based on. The literals 720 - 100, 640
// and the like in the tests below assume it, so they have to change along with it.
constexpr view::WindowSize kWindow{1280, 720};
constexpr Rgba kBackground{26, 26, 31};
constexpr Rgba kMagenta{255, 0, 255};

// The demo scene on the Null backend, stepped as the program steps it.
struct NullDemo {
  // The initialiser list follows the order of the members: textures exists before assets and font
  // use it, and font is loaded before stage takes its raw pointer.
  explicit NullDemo(const fs::path& assetRoot = OSTRELLE_ASSETS, const std::string& fontPath = view::Font::DefaultPath())
      : assets(assetRoot, textures), font(view::Font::Load(fontPath, textures)) {}
  // The members are built top to bottom and destroyed in reverse. stage is built from platform,
  // bus, assets and font, and scene from stage, so moving a declaration would hand over an object
  // that is not yet constructed.
  view::FixedStepPlatform platform{std::make_unique<view::NullPlatform>(view::PlatformOptions{}), kStep};
  view::NotificationBus bus;
  view::TextureRegistry textures;
  view::Assets assets;
  std::unique_ptr<view::Font> font;
  view::Stage stage{platform, bus, assets, font.get()};
  demo::DemoScene scene{stage, assets};

  // ASSERT_TRUE needs a void function and returns from Run alone: a failed frame ends the loop and
  // is recorded, but the calling test goes on. On a fresh demo Run(n) advances the time by n - 1
  // steps.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(stage.Frame());
  }
  // The cast holds because platform was built around a NullPlatform. Call Run first, as the list
  // is that of the last frame drawn.
  const view::DrawList& List() { return static_cast<view::NullPlatform&>(platform.Inner()).LastList(); }
  // Window pixels (top-left origin) of a node's world position.
  view::Vec2 Projected(view::NodeHandle node) {
    view::Scene& s = stage.GetScene();
    const auto screen = s.Get<view::Camera>(scene.camera)->WorldToScreen(s.WorldPosition(node), kWindow);
    EXPECT_TRUE(screen);
    // A failed projection is already recorded as a failure above; returning zero keeps the empty
    // result from being dereferenced.
    return screen ? view::Vec2{screen->x, screen->y} : view::Vec2{};
  }
  // The glyphs' box in window pixels, top-left origin: x0, y0, x1, y1.
  std::array<float, 4> TextBox() {
    // The button shares the UI camera with the label, so its texture is what tells the two apart.
    // World items, untextured quads and the button are skipped, which leaves the glyphs.
    const view::TextureId buttonPage = textures.Find("ui/button");
    // The box starts inside out so that the first corner sets all four sides. Without any glyph it
    // stays that way, and callers detect this by x0 not being less than x1.
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const view::DrawItem& item : List().items) {
      if (item.camera != 1 || !item.texture || item.texture == buttonPage) continue;
      for (const view::Vec3& c : item.quad.corner) {
        box[0] = std::min(box[0], c.x);
        box[2] = std::max(box[2], c.x);
        // The UI camera has y up and the box has y down: in a window 720 high, a corner at y = 100
        // becomes 620. Both the minimum and the maximum are taken after the flip, so box[1] is the
        // top edge.
        box[1] = std::min(box[1], static_cast<float>(kWindow.height) - c.y);
        box[3] = std::max(box[3], static_cast<float>(kWindow.height) - c.y);
      }
    }
    return box;
  }
};

view::Vec3 Centre(const view::DrawQuad& q) {
  // The mean of the four corners is the centre of any parallelogram, so neither a rotation nor the
  // order of the corners matters.
  return (q.corner[0] + q.corner[1] + q.corner[2] + q.corner[3]) * 0.25f;
}

// Out-quad easing is 1 - (1 - t)^2, so the 0.75 expected below stands for t = 0.5: half a second
// of a tween that lasts one second.
TEST(Demo, OnTheNullBackendTheSceneGivesItsDrawList) {
  // Declared before the demo so that lines logged while its assets and font load are captured too.
  view::testing::LogCapture log;
  NullDemo d;
  ASSERT_TRUE(d.font) << "the client's font is installed by scripts/setup";
  d.Run(kFrames);
  const view::DrawList& list = d.List();
  ASSERT_EQ(list.cameras.size(), 2u) << "the battle camera and the UI camera the canvas brings";
  EXPECT_TRUE(list.cameras[0].clearColour);
  EXPECT_EQ(list.cameras[0].clear, DemoLayout::kBackground);

  // Half a second into the tween, out-quad: 0.75 of the way.
  const view::Vec3 quadAt = DemoLayout::kQuadFrom + (DemoLayout::kQuadTo - DemoLayout::kQuadFrom) * 0.75f;
  // Both ids must be valid before they serve as expected values: an empty id would equal the {} of
  // the untextured quad and hide a picture that failed to load.
  const view::TextureId unit = d.textures.Find("units/unit_101_red"), button = d.textures.Find("ui/button");
  ASSERT_TRUE(unit);
  ASSERT_TRUE(button);
  // The order of the rows is the draw order, as row i is compared with item i: the battle camera's
  // items come first, then those of the UI camera.
  const struct {
    const char* what;
    int camera;
    view::TextureId texture;
    view::Color colour;
    view::Vec3 centre;
    float width, height;
  } rows[] = {
      {"the unit sprite", 0, unit, view::Color::White(), DemoLayout::kSpritePosition, DemoLayout::kSpriteSize.x,
       DemoLayout::kSpriteSize.y},
      {"the tweened quad", 0, {}, DemoLayout::kQuadColour, quadAt, DemoLayout::kQuadSize.x, DemoLayout::kQuadSize.y},
      // Centred on the bottom edge, 60 pixels up (y up in the UI camera).
      {"the button", 1, button, view::Color::White(), {640, 100, 0}, 240, 80},
  };
  // This has to be an ASSERT, because the code below indexes items 0 to 4: three rows plus two
  // glyphs.
  ASSERT_EQ(list.items.size(), std::size(rows) + 2) << "and one quad per glyph of 确定";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const view::DrawItem& item = list.items[i];
    const auto& row = rows[i];
    EXPECT_EQ(item.camera, row.camera) << row.what;
    EXPECT_EQ(item.texture, row.texture) << row.what;
    EXPECT_EQ(item.colour, row.colour) << row.what;
    const view::Vec3 c = Centre(item.quad);
    EXPECT_NEAR(c.x, row.centre.x, 1e-3) << row.what;
    EXPECT_NEAR(c.y, row.centre.y, 1e-3) << row.what;
    EXPECT_NEAR(c.z, row.centre.z, 1e-3) << row.what;
    // The corners run round the quad: corner 1 is a width away from corner 0, and corner 3 a
    // height away.
    EXPECT_NEAR(view::Length(item.quad.corner[1] - item.quad.corner[0]), row.width, 1e-3) << row.what;
    EXPECT_NEAR(view::Length(item.quad.corner[3] - item.quad.corner[0]), row.height, 1e-3) << row.what;
  }
  // The two glyphs: white, on one font page, left to right inside the button.
  const view::DrawItem& first = list.items[3];
  const view::DrawItem& second = list.items[4];
  for (const view::DrawItem* glyph : {&first, &second}) {
    EXPECT_EQ(glyph->camera, 1);
    EXPECT_TRUE(glyph->texture && glyph->texture != button && glyph->texture != unit);
    EXPECT_EQ(glyph->colour, view::Color::White());
    const view::Vec3 c = Centre(glyph->quad);
    // The bounds are the button's edges: 240 x 80 centred on (640, 100) spans 520 to 760 across
    // and 60 to 140 up.
    EXPECT_GT(c.x, 520);
    EXPECT_LT(c.x, 760);
    EXPECT_GT(c.y, 60);
    EXPECT_LT(c.y, 140);
  }
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_LT(Centre(first.quad).x, 640);
  EXPECT_GT(Centre(second.quad).x, 640);
  // Five items make four calls because the two glyphs share a texture and are drawn together.
  EXPECT_EQ(d.stage.LastStats().drawCalls, 4) << "sprite, quad, button, the glyphs' page";
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(Demo, AClickOnTheButtonSwapsTheQuadsColour) {
  NullDemo d;
  d.Run(1);
  // Input is pushed into the inner platform, since the fixed-step wrapper around it is what the
  // stage reads from.
  auto& null = static_cast<view::NullPlatform&>(d.platform.Inner());
  // Two clicks show that the colour toggles: the first sets kQuadClicked, the second brings the
  // original back.
  for (int click = 1; click <= 2; ++click) {
    for (const view::InputKind kind : {view::InputKind::PointerDown, view::InputKind::PointerUp})
      null.Push(viewtest::Pointer(kind, 0, 640, 720 - 100));  // the button's centre
    // Press and release are both queued before this one frame, which must handle the whole click
    // and already draw the quad, item 1, in its new colour.
    d.Run(1);
    EXPECT_EQ(d.scene.Clicks(), click);
    EXPECT_EQ(d.List().items[1].colour, click == 1 ? DemoLayout::kQuadClicked : DemoLayout::kQuadColour) << click;
  }
}

// The program's run with its screenshot, decoded; stderr in `err`.
struct Shot {
  view::testing::ProgramResult run;
  // Empty when the screenshot could not be decoded, so tests assert it before they dereference it.
  std::optional<view::Image> image;
};

Shot RunDemo(const std::string& args) {
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  const fs::path file = fs::temp_directory_path() / ("demo_" + std::to_string(::getpid()) + ".png");
  // A picture left over from an earlier run must not pass for the result of a program that wrote
  // none.
  fs::remove(file);
  Shot shot;
  shot.run = view::testing::RunCommand(std::string(OSTRELLE_DEMO) + " --frames " + std::to_string(kFrames) +
                                       " --step " + kStepText + " --screenshot " + file.string() + " " + args);
  shot.image = view::DecodeImage(view::testing::ReadFile(file));
  fs::remove(file);
  return shot;
}

// Pixels in the box that differ clearly from `around`.
int Differing(const view::Image& image, const std::array<float, 4>& box, Rgba around) {
  // Both ends of the box are included after truncation to whole pixels, and nothing is clamped, so
  // the box must lie within the image. A box that is inside out counts 0.
  int count = 0;
  for (int y = static_cast<int>(box[1]); y <= static_cast<int>(box[3]); ++y)
    for (int x = static_cast<int>(box[0]); x <= static_cast<int>(box[2]); ++x) {
      const Rgba p = PixelAt(image, x, y);
      // The sum of the three channel differences must exceed 60. White on the button face gives
      // 195 + 105 + 165 = 465 and counts; 20 off in each channel gives exactly 60 and does not.
      count += std::abs(p.r - around.r) + std::abs(p.g - around.g) + std::abs(p.b - around.b) > 60;
    }
  return count;
}

// A point of the button's face beside its label: its fill colour.
constexpr int kButtonFaceX = 545, kButtonFaceY = 720 - 100;
// The probe point (545, 620) is 25 pixels inside the button's left edge at 520 and at half its
// height.
constexpr Rgba kButtonFace{60, 150, 90};

TEST(Demo, TheWindowShowsTheSceneWhereItsCameraProjectsIt) {
  OSTRELLE_REQUIRE_DISPLAY();
  NullDemo d;
  // The same number of frames and the same step as in RunDemo, so the nodes stand where the
  // program's last frame shows them.
  d.Run(kFrames);
  const Shot shot = RunDemo("");
  ASSERT_EQ(shot.run.status, 0) << shot.run.err;
  EXPECT_TRUE(shot.run.err.empty()) << shot.run.err;
  ASSERT_TRUE(shot.image);
  ASSERT_EQ(shot.image->width, kWindow.width);
  ASSERT_EQ(shot.image->height, kWindow.height);
  const view::Image& image = *shot.image;

  const view::Vec2 sprite = d.Projected(d.scene.sprite), quad = d.Projected(d.scene.quad);
  // kQuadFrom is a fixed point that no node occupies any more, so it goes through the camera
  // directly and not through Projected.
  const view::Vec2 quadStart = [&] {
    view::Scene& s = d.stage.GetScene();
    const auto p = s.Get<view::Camera>(d.scene.camera)->WorldToScreen(DemoLayout::kQuadFrom, kWindow);
    return view::Vec2{p->x, p->y};
  }();
  const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  EXPECT_TRUE(NearColour(image, px(sprite.x), px(sprite.y), {214, 58, 58}, 10)) << "the red soldier";
  EXPECT_TRUE(NearColour(image, px(quad.x), px(quad.y), {51, 204, 77})) << "the quad half way";
  EXPECT_TRUE(NearColour(image, px(quadStart.x), px(quadStart.y), kBackground)) << "the quad has left its start";
  EXPECT_TRUE(NearColour(image, kButtonFaceX, kButtonFaceY, kButtonFace)) << "the button";
  EXPECT_TRUE(NearColour(image, 40, 40, kBackground));

  const auto box = d.TextBox();
  // Fails when TextBox found no glyph, before the box is used to compute an area.
  ASSERT_LT(box[0], box[2]);
  ASSERT_LT(box[1], box[3]);
  // The strokes need to cover more than an eighth of the box: for a box of 64 x 32 that is over
  // 256 pixels.
  const int area = static_cast<int>((box[2] - box[0]) * (box[3] - box[1]));
  EXPECT_GT(Differing(image, box, kButtonFace), area / 8) << "the glyphs of 确定 in their box";
  // A strip from 60 to 30 pixels left of the label, in the same rows, must be plain button face.
  // This also shows that the count above comes from glyphs and not from a face of another colour.
  EXPECT_EQ(Differing(image, {box[0] - 60, box[1], box[0] - 30, box[3]}, kButtonFace), 0) << "and only there";
}

// A copy of the generated assets to break one thing in.
class BrokenAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    OSTRELLE_REQUIRE_DISPLAY();
    m_root = fs::temp_directory_path() / ("demo_assets_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    // The faults go into a copy, so the shared assets stay intact for the other tests.
    fs::copy(OSTRELLE_ASSETS, m_root, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(m_root); }
  void Write(const std::string& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the program is started.
    std::ofstream(m_root / file, std::ios::binary | std::ios::trunc) << bytes;
  }
  fs::path m_root;
};

TEST_F(BrokenAssets, EachFaultIsOneLogLineAPlaceholderAndTheProgramGoesOn) {
  // Read while the copy is still whole; the truncated case writes the first half of these bytes.
  const std::string png = view::testing::ReadFile(m_root / "units/unit_101_red.png");
  // Names the one thing that looks different in a case; all other probes keep their normal
  // colours.
  enum class Shows { Normal, SpriteMagenta, ButtonMagenta, NoButton, NoText };
  const struct {
    const char* what;
    std::function<void()> breakIt;
    std::string args;
    const char* logged;  // a word the line must hold
    Shows shows;
  } cases[] = {
      {"a missing picture", [&] { fs::remove(m_root / "units/unit_101_red.png"); }, "", "unit_101_red",
       Shows::SpriteMagenta},
      {"a corrupt picture", [&] { Write("units/unit_101_red.png", "this is no png"); }, "", "unit_101_red",
       Shows::SpriteMagenta},
      {"a truncated picture", [&] { Write("units/unit_101_red.png", png.substr(0, png.size() / 2)); }, "",
       "unit_101_red", Shows::SpriteMagenta},
      {"a missing bundle", [&] { fs::remove_all(m_root / "units"); }, "", "units", Shows::SpriteMagenta},
      {"the button's picture missing", [&] { fs::remove(m_root / "ui/button.png"); }, "", "button",
       Shows::ButtonMagenta},
      {"a template of the wrong shape", [&] { Write("templates/button_ok.json", R"({"template": 1, "root": []})"); },
       "", "button_ok", Shows::NoButton},
      {"a template that is no JSON", [&] { Write("templates/button_ok.json", "{\"template\": 1, "); }, "",
       "button_ok", Shows::NoButton},
      {"a missing font file", [] {}, "--font /nonexistent/wqy-microhei.ttc", "font", Shows::NoText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh copy, so faults do not add up and the count of one log line
    // stays meaningful.
    fs::remove_all(m_root);
    fs::copy(OSTRELLE_ASSETS, m_root, fs::copy_options::recursive);
    c.breakIt();
    const Shot shot = RunDemo("--assets " + m_root.string() + " " + c.args);
    EXPECT_EQ(shot.run.status, 0) << shot.run.err;
    // Counting newlines demands exactly one finished line: silence fails, and so does a fault
    // reported again on each frame.
    EXPECT_EQ(std::count(shot.run.err.begin(), shot.run.err.end(), '\n'), 1) << shot.run.err;
    EXPECT_NE(shot.run.err.find(c.logged), std::string::npos) << shot.run.err;
    ASSERT_TRUE(shot.image) << "the frames were drawn and the screenshot written";

    view::testing::LogCapture quiet;  // the reference run logs the same fault
    // The reference run gets the same broken assets and font, so the positions it yields are those
    // of the faulty scene.
    NullDemo d(m_root, c.shows == Shows::NoText ? "/nonexistent/wqy-microhei.ttc" : view::Font::DefaultPath());
    d.Run(kFrames);
    const view::Vec2 sprite = d.Projected(d.scene.sprite), quad = d.Projected(d.scene.quad);
    const view::Image& image = *shot.image;
    const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    EXPECT_TRUE(NearColour(image, px(sprite.x), px(sprite.y),
                           c.shows == Shows::SpriteMagenta ? kMagenta : Rgba{214, 58, 58}, 10))
        << "the sprite";
    EXPECT_TRUE(NearColour(image, px(quad.x), px(quad.y), {51, 204, 77})) << "the quad still moves";
    // A missing picture leaves the button in place but magenta. A bad template yields no button at
    // all, so the background shows through at the same point.
    const Rgba face = c.shows == Shows::ButtonMagenta ? kMagenta
                      : c.shows == Shows::NoButton   ? kBackground
                                                     : kButtonFace;
    EXPECT_TRUE(NearColour(image, kButtonFaceX, kButtonFaceY, face)) << "the button";
    if (c.shows == Shows::NoText) {
      // The middle of the button, 560 to 720 across and 590 to 650 down, inside its edges at 520,
      // 760, 580 and 660. Any glyph drawn there would count as differing.
      const std::array<float, 4> labelArea{560, 720 - 130, 720, 720 - 70};
      EXPECT_EQ(Differing(image, labelArea, kButtonFace), 0) << "no font, no glyphs";
    }
  }
}

TEST(Demo, WithoutADisplayItSaysSoInOneLineAndExitsNonZero) {
  // The first environment forces a driver that needs a display; the second names none and leaves
  // the choice to SDL.
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"}) {
    const auto r = view::testing::RunCommand(std::string(env) + " " OSTRELLE_DEMO " --frames 1");
    EXPECT_EQ(r.status, 1) << env;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  }
}

TEST(Demo, BadArgumentsAreRefusedBeforeAWindowOpens) {
  for (const char* args : {"--frames 0", "--frames x", "--step 0", "--step -1", "--step abc", "--what", "--screenshot"}) {
    // With DISPLAY unset, a run that tried for a window before checking its arguments could end
    // with the status 1 of a missing display; 2 shows that the arguments were checked first.
    const auto r = view::testing::RunCommand(std::string("env -u DISPLAY " OSTRELLE_DEMO " ") + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

}  // namespace
