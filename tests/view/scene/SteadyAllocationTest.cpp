// A steady scene costs no heap allocation per frame: the UI layout, the
// draw-list build, the scene's update, running tweens and flipbooks reuse
// what they reserved.

#include <gtest/gtest.h>

#include "bench/battle/CountingAllocator.h"
#include "tests/view/support/SteadyScene.h"
#include "view/anim/Flipbook.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/anim/Tweens.h"
#include "view/scene/SpriteRenderer.h"

namespace {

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
  float t = 0;
  auto frame = [&] {
    t += 1.0f / 60;
    s.Step(t);
    s.scene.Update(1.0f / 60);
    tweens.Update(1.0f / 60);
    s.Build(list);
    s.scene.EndFrame();
  };
  for (int i = 0; i < 5; ++i) frame();
  const std::uint64_t before = battlebench::AllocationCount();
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(battlebench::AllocationCount() - before, 0u);
  EXPECT_GT(list.items.size(), 100u);
}

}  // namespace
