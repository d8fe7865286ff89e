#pragma once
// The simulation's floating-text port on the battle screen, first cut: the
// hit-point numbers fly from pooled instances of their template ("Canvas/
// Text" of "FloatText1", "FloatTextDamage" in the battle template bundle):
// half size growing to full over 0.8 s while a push from the views' random
// source carries them up and gravity brings them down, then parked at the
// invalid position until the next number. The pool of a template grows to
// the most numbers in flight at once. Image tips and free texts come with
// the floating texts' own views.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "battle/ports/FloatingTexts.h"
#include "view/core/Math.h"
#include "view/scene/NodeHandle.h"

namespace view::battle {

class UnitViewContext;

class BattleFloatTexts final : public HotFix_Common::FloatTextUtils {
 public:
  static constexpr float kFlight = 0.8f;
  static constexpr Vec3 kInvalidPosition{1000, -15, 0};

  explicit BattleFloatTexts(std::weak_ptr<UnitViewContext> context) : m_context(std::move(context)) {}

  void Clear() override { m_pool.clear(); }
  void Show(const std::string& style, int value, HotFix_Common::Vector3f position) override;

  // Once a frame, from the unit views: the numbers fly and land.
  void Step(float seconds);

  struct Number {
    std::string style;
    NodeHandle node;
    bool free = true;
    float time = 0;
    Vec3 velocity;
  };
  const std::vector<Number>& Pool() const { return m_pool; }
  // How many numbers were asked for.
  std::size_t Shown() const { return m_shown; }

 private:
  void fly(Number& number, int value, Vec3 position);

  std::weak_ptr<UnitViewContext> m_context;
  std::vector<Number> m_pool;
  std::size_t m_shown = 0;
  // Expires with the service: an instance that arrives later is left unused.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace view::battle
