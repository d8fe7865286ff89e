// A steady scene costs no heap allocation per frame: the UI layout, the
// draw-list build, the scene's update, running tweens and flipbooks reuse
// what they reserved.

#include <gtest/gtest.h>

#include <functional>

#include "bench/battle/CountingAllocator.h"
#include "tests/view/lighting/LitPlate.h"
#include "tests/view/support/SteadyScene.h"
#include "view/anim/Flipbook.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/anim/Tweens.h"
#include "view/scene/SpriteRenderer.h"

namespace {

// Frames as a battle runs them (animation, update, `more`, layout and the
// draw list): a few to warm up, then the heap allocations of 120 more.
std::uint64_t SteadyAllocations(viewtest::SteadyScene& s, view::DrawList& list,
                                const std::function<void(float)>& more = {}) {
  float t = 0;
  auto frame = [&] {
    t += 1.0f / 60;
    s.Step(t);
    s.scene.Update(1.0f / 60);
    if (more) more(1.0f / 60);
    s.Build(list);
    s.scene.EndFrame();
  };
  for (int i = 0; i < 5; ++i) frame();
  const std::uint64_t before = battlebench::AllocationCount();
  for (int i = 0; i < 120; ++i) frame();
  return battlebench::AllocationCount() - before;
}

TEST(SteadyFrames, AllocateNothingOnceWarm) {
  viewtest::SteadyScene s(60, 20, 10);
  view::Tweens tweens(s.scene);
  const view::NodeHandle fx = s.scene.Create("fx");
  s.scene.Add<view::SpriteRenderer>(fx);
  auto* book = s.scene.Add<view::Flipbook>(fx);
  book->SetData(std::make_shared<view::FlipbookData>(*view::ParseFlipbook(view::SampleFlipbooks(6)[0].second)),
                view::TextureId{3});
  book->SetAnimation(0, "stand", true);
  tweens.LocalMove(fx, {5, 0, 0}, 1).SetLoops(-1, view::LoopType::Yoyo);
  tweens.Scale(fx, {2, 2, 2}, 0.5f).SetLoops(-1);

  view::DrawList list;
  const std::function<void(float)> stepTweens = [&tweens](float dt) { tweens.Update(dt); };
  EXPECT_EQ(SteadyAllocations(s, list, stepTweens), 0u);
  EXPECT_GT(list.items.size(), 100u);
}

// Baked light costs nothing per frame either: the lights' list keeps its
// capacity like the items'.
TEST(SteadyFrames, LitDrawablesAllocateNothingOnceWarm) {
  viewtest::SteadyScene s(60, 20, 10);
  s.scene.Lighting().lightmaps = {{{1}, {2}}, {{3}, {4}}};
  for (int i = 0; i < 8; ++i) {
    const view::NodeHandle n = s.scene.Create("plate");
    auto* plate = s.scene.Add<lighttest::LitPlate>(n);
    plate->lightmapIndex = i % 2;
  }
  view::DrawList list;
  EXPECT_EQ(SteadyAllocations(s, list), 0u);
  EXPECT_EQ(list.lights.size(), 8u);
}

}  // namespace
