#pragma once
// The view of a bullet in flight, and how one is made. Headless there are no
// bullet views: the factory never calls back, and a bullet without a view
// flies and hits all the same.

#include <functional>
#include <memory>

namespace HotFix_Common {

class BattleUnitObject;
class BulletObject;

class BulletController {
 public:
  virtual ~BulletController() = default;
  // Binds the logic bullet and places the view at the maker's launch point.
  virtual void SetBullet(BulletObject* bullet) = 0;
  // Starts the flight toward the move target, or ends at once.
  virtual void BulletStart() = 0;
  // Ends the flight at the target's hit point and hides the view.
  virtual void OnEnd(BattleUnitObject* target) = 0;
  virtual void Remove() = 0;
  // Moves the view by the render interpolation factor.
  virtual void updateRenderPosition(float interpolation) = 0;
};

class BulletViewFactory {
 public:
  using Ready = std::function<void(std::shared_ptr<BulletController>)>;
  virtual ~BulletViewFactory() = default;
  // Makes the view for a bullet, binds it and hands it to `ready` (which
  // stores and starts it), possibly later, on the main thread.
  virtual void Create(BulletObject& bullet, Ready ready) = 0;
};

class HeadlessBulletViewFactory final : public BulletViewFactory {
 public:
  void Create(BulletObject&, Ready) override {}
};

}  // namespace HotFix_Common
