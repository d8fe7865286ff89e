/*
 * Plays short badge animations above units and reuses the badge objects. Show takes a free badge
 * from the pool of the given name or has a new one loaded, and either way Fly starts it. OnUpdate
 * then keeps the badge over its unit until state_Completed parks and frees it; that end comes from
 * the flipbook's completion or, when no animation plays, from a timer. A generation counter shared
 * with the load callbacks turns away instances that arrive after Clear.
 */
#include "view/battle/float/FloatAnimations.h"

#include <algorithm>

#include "view/battle/float/FloatText.h"

namespace HotFix_Common {

void FloatAnimation::SetSkeletonAnimation(view::Flipbook* animation) {
  if (!animation) return;
  m_animation = animation->Node();
  const view::NodeHandle self = Node();
  view::Scene* scene = &GetScene();
  // Holds the scene and a handle instead of this, so a completion that comes after the badge is
  // gone finds no component and does nothing.
  animation->onComplete = [scene, self](int, const view::TrackEntry&) {
    if (auto* badge = scene->Get<FloatAnimation>(self)) badge->state_Completed();
  };
  GetScene().SetWorldRotation(Node(), view::FromEuler({40, 0, 0}));
}

void FloatAnimation::Fly(view::NodeHandle follow, const std::string& skin) {
  followTransform = follow;
  m_bFree = false;
  if (!skin.empty()) SetSkin(skin);
  // Numbers the flight, so a timer left from flight 1 finds 2 here and does not end the newer one.
  const unsigned flight = ++m_flight;
  auto* book = GetScene().Get<view::Flipbook>(m_animation);
  if (book && book->SetAnimation(0, kOpen, false)) return;
  view::Scene* scene = &GetScene();
  const view::NodeHandle self = Node();
  scene->Invoke(self, kStillSeconds, [scene, self, flight] {
    auto* badge = scene->Get<FloatAnimation>(self);
    if (badge && badge->m_flight == flight && !badge->m_bFree) badge->state_Completed();
  });
}

void FloatAnimation::SetSkin(const std::string& skin) {
  if (auto* book = GetScene().Get<view::Flipbook>(m_animation)) book->SetSkin(skin);
}

void FloatAnimation::state_Completed() {
  GetScene().SetWorldPosition(Node(), FloatText::kInvalidPosition);
  m_bFree = true;
}

void FloatAnimation::OnUpdate(float) {
  view::Scene& scene = GetScene();
  // A free badge must stay parked, so it no longer follows its unit.
  if (m_bFree || !scene.Alive(followTransform)) return;
  scene.SetWorldPosition(Node(), scene.WorldPosition(followTransform) + view::Vec3{0, 2, 0});
}

}  // namespace HotFix_Common

namespace view::battle {

FloatAnimations::FloatAnimations(Scene& view, AsyncLoads& loads, std::string templates,
                                 std::function<NodeHandle(HotFix_Common::SceneObjectHandle)> nodeOf)
    : m_view(&view), m_loads(&loads), m_templates(std::move(templates)), m_nodeOf(std::move(nodeOf)) {}

NodeHandle FloatAnimations::root() {
  if (!m_view->Alive(m_root)) m_root = m_view->Create("FloatAnimations");
  return m_root;
}

void FloatAnimations::Show(const std::string& name, const std::string& skin,
                           HotFix_Common::SceneObjectHandle transform) {
  const NodeHandle follow = m_nodeOf ? m_nodeOf(transform) : NodeHandle{};
  if (!follow) return;
  Entries& pool = m_pools[name];
  std::erase_if(pool.entries, [&](NodeHandle n) { return !m_view->Alive(n); });
  for (NodeHandle n : pool.entries) {
    auto* badge = m_view->Get<HotFix_Common::FloatAnimation>(n);
    if (badge && badge->Free()) {
      badge->Fly(follow, skin);
      return;
    }
  }
  if (static_cast<int>(pool.entries.size()) + pool.pending >= kPoolCap) return;
  // Counted before the load starts: 14 entries and 2 on the way already make 16, so a burst of
  // calls cannot pass the cap.
  ++pool.pending;
  const std::weak_ptr<std::uint64_t> generation = m_generation;
  const std::uint64_t at = *m_generation;
  m_loads->InstantiateAsync(
      m_templates, name, root(),
      [this, generation, at, name, skin, follow](NodeHandle instance) {
        // The lock fails once the service is gone, so this test comes before any use of its
        // members.
        const auto g = generation.lock();
        if (!g || *g != at) {
          if (instance) m_view->Destroy(instance);
          return;
        }
        Entries& p = m_pools[name];
        // Taken back before the null test, so a failed load does not keep its place under the cap.
        --p.pending;
        if (!instance) return;
        auto* badge = m_view->Add<HotFix_Common::FloatAnimation>(instance);
        badge->SetSkeletonAnimation(m_view->GetInChildren<Flipbook>(instance, true));
        p.entries.push_back(instance);
        badge->Fly(follow, skin);
      },
      root());
}

void FloatAnimations::Clear() {
  // Moves first, so loads asked for earlier no longer match; their pending counts go with the
  // pools.
  ++*m_generation;
  for (auto& [name, pool] : m_pools)
    for (NodeHandle n : pool.entries) m_view->Destroy(n);
  m_view->Destroy(m_root);
  m_root = {};
  m_pools.clear();
}

std::vector<NodeHandle> FloatAnimations::Pool(const std::string& name) const {
  std::vector<NodeHandle> out;
  if (auto it = m_pools.find(name); it != m_pools.end())
    for (NodeHandle n : it->second.entries)
      if (m_view->Alive(n)) out.push_back(n);
  return out;
}

}  // namespace view::battle
