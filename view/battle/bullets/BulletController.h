#pragma once
// The view of one bullet: an object "bullet" with a child "view" that
// holds the shot's effect (the template named by the bullet's skin). The
// simulation binds the bullet (the object goes to the maker's launch point,
// turned to the target), starts it (the effect loads on first use, then its
// motion starts), moves it every rendered frame, ends it at the hit (the
// motion is told where, the object hidden) and removes it. The effect shows
// a rendered frame after it starts, and only while the bullet flies.
//
// The bullet holds the view; the view holds the bullet by plain pointer
// (bullets live as long as the battle) and the views' context weakly.

#include <memory>

#include "battle/ports/BulletView.h"
#include "view/scene/NodeHandle.h"

namespace HotFix_Common {
class BulletObject;
}

namespace view {
class Flipbook;
}

namespace view::battle {

class ProjectileMover;
class UnitViewContext;

class BulletController final : public HotFix_Common::BulletController {
 public:
  // `node` is the object "bullet" (with its child "view").
  BulletController(std::weak_ptr<UnitViewContext> context, NodeHandle node);
  ~BulletController() override;
  BulletController(const BulletController&) = delete;
  BulletController& operator=(const BulletController&) = delete;

  void SetBullet(HotFix_Common::BulletObject* bullet) override;
  void BulletStart() override;
  void OnEnd(HotFix_Common::BattleUnitObject* target) override;
  void Remove() override;
  void updateRenderPosition(float interpolation) override;

  void SetMoverSpeed(float speed) { m_fMoverSpeed = speed; }
  // "red" for a maker of the treasure side, "blue" for one of troop 1.
  void ChangeSkin(Flipbook* animation) const;
  // A maker of troop 1.
  bool IsLocal() const;

  // Once a frame, from the unit views: the reveal a frame after the start,
  // and the depth order.
  void Step();

  HotFix_Common::BulletObject* Bullet() const { return m_bulletObject; }
  NodeHandle Node() const { return m_node; }
  NodeHandle Effect() const { return projectileParticle; }
  ProjectileMover* Mover() const;
  bool Revealed() const { return m_bRevealed; }

 private:
  void start();

  std::weak_ptr<UnitViewContext> m_context;
  NodeHandle m_node, m_viewNode;
  HotFix_Common::BulletObject* m_bulletObject = nullptr;
  NodeHandle projectileParticle;
  float m_fMoverSpeed = -1;
  bool m_bLoading = false;
  bool m_renderStepped = false;  // the simulation moved it this frame
  // The reveal routine: frames left to wait, none while it does not run.
  int m_showCorutine = -1;
  bool m_bRevealed = false;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Makes a bullet's view at once, binds it and hands it over.
class BulletViewFactory final : public HotFix_Common::BulletViewFactory {
 public:
  explicit BulletViewFactory(std::weak_ptr<UnitViewContext> context) : m_context(std::move(context)) {}
  void Create(HotFix_Common::BulletObject& bullet, Ready ready) override;

 private:
  std::weak_ptr<UnitViewContext> m_context;
};

}  // namespace view::battle
