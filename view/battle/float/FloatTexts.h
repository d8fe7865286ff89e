#pragma once
// Floating texts of the battle screen, behind the simulation's
// FloatTextUtils port: pooled hit numbers, free texts in a colour, and image
// tips over the middle of the screen, one at a time.
//
// Numbers: one pool per number template, grown by asynchronous instances
// while every entry is busy, up to kPoolCap a template (beyond it a number
// is dropped). Free texts: a fresh instance of "FloatText" each, destroyed
// when its scale tween ends, at most kFreeTextCap in flight. Image tips:
// "Tips_" + image under the canvas; a request while one flies is dropped.
// Every object is kept by handle from its creation, so Clear destroys them
// all (numbers, texts, tips, loads still on the way) and resets the tip's
// flight, and a tween or a load that outlives its object does nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/ports/FloatingTexts.h"
#include "view/anim/Tweens.h"
#include "view/assets/AsyncLoads.h"
#include "view/battle/units/ViewRandom.h"
#include "view/scene/Scene.h"

namespace view::battle {

class FloatTexts final : public HotFix_Common::FloatTextUtils {
 public:
  static constexpr int kPoolCap = 48;
  static constexpr int kFreeTextCap = 32;
  static constexpr float kTextSeconds = 0.5f;
  static constexpr float kTipFadeSeconds = 0.5f;
  static constexpr float kTipRiseSeconds = 1.0f;
  static constexpr float kTipRise = 20;
  static constexpr const char* kFreeTextTemplate = "FloatText";

  struct Where {
    std::string templates;  // the bundle of the number and text templates
    std::string images;     // the bundle of the tip pictures
  };
  // `canvas`: the UI root the tips go under (looked up when a tip is made);
  // `screenHeight`: the window's height in pixels.
  FloatTexts(Scene& view, Tweens& tweens, AsyncLoads& loads, Where where, std::function<NodeHandle()> canvas,
             std::function<int()> screenHeight, std::uint32_t seed);
  ~FloatTexts() override;
  FloatTexts(const FloatTexts&) = delete;
  FloatTexts& operator=(const FloatTexts&) = delete;

  // Flies the value from the template's pool at the world point.
  void Show(const std::string& templateName, int value, HotFix_Common::Vector3f position) override;
  // Flies the text once in the colour (0..1) from a fresh "FloatText".
  void ShowText(const std::string& text, HotFix_Common::Vector3f position, float r, float g, float b,
                float a) override;
  void ShowImageTips(const std::string& image) override;
  // The tip's sequence is over: every tip hides, the next may fly.
  void ImageTipsEnd();
  void Clear() override;

  bool TipsFlying() const { return m_bTipsFlying; }
  // The pool of a template (its live instances), in the order they came.
  std::vector<NodeHandle> Pool(const std::string& templateName) const;
  std::size_t FreeTextCount() const;
  // How many numbers were asked for.
  std::size_t Shown() const { return m_shown; }
  // The tip object of an image whose picture has arrived, or none.
  NodeHandle Tip(const std::string& image) const;
  // Every object made here that still exists (numbers, texts, tips).
  std::size_t LiveObjects() const;

 private:
  struct Entries {
    std::vector<NodeHandle> entries;
    int pending = 0;  // instances on the way
  };
  NodeHandle root();
  void prune();

  Scene* m_view;  // the stage's scene, tweens and loads outlive this service
  Tweens* m_tweens;
  AsyncLoads* m_loads;
  Where m_where;
  std::function<NodeHandle()> m_canvas;
  std::function<int()> m_screenHeight;
  std::shared_ptr<ViewRandom> m_random;
  // Owner of the numbers and texts: loads still on the way end with it.
  NodeHandle m_root;
  std::map<std::string, Entries> m_cacheFloatTexts;
  std::vector<NodeHandle> m_freeTexts;
  int m_freeTextsPending = 0;
  std::map<std::string, NodeHandle> m_listTips;
  std::vector<NodeHandle> m_tipObjects;  // from their creation
  bool m_bTipsFlying = false;
  std::size_t m_shown = 0;
  // Loads and callbacks made before a Clear find a new generation.
  std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

}  // namespace view::battle
