#include "view/battle/buff/BuffController.h"

#include "battle/units/BattleUnitObject.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/HaloOnUnit.h"
#include "view/scene/Scene.h"

namespace HotFix_Common {

using view::battle::BuffSkinView;

namespace {

// Placement 1 of a skin: shown on top, in the row over the bars.
bool OnTop(const HitSkin& skin) { return skin.m_valign == ValignType::Top; }

std::shared_ptr<BuffSkinView> AsSkinView(const std::shared_ptr<BuffView>& view) {
  return std::dynamic_pointer_cast<BuffSkinView>(view);
}

}  // namespace

std::shared_ptr<BuffSkinView> BuffController::find(const std::string& skin) const {
  for (const auto& view : m_buffViews)
    if (view->SameSkin(skin)) return view;
  return nullptr;
}

// What a new view's skin does to the unit's own view.
void BuffController::took(BuffSkinView& view) {
  if (!m_host) return;
  const HitSkin& skin = view.Skin();
  if (skin.m_bHide) {
    m_host->HideAnimation();
    m_host->SetHitPointY(static_cast<float>(skin.m_skinY));
    m_host->UpdateSliderPosition(view.HeightOffset());
  }
  if (skin.m_bDisappear) m_host->Hide();
}

void BuffController::undo(BuffSkinView& view) {
  if (!m_host) return;
  const HitSkin& skin = view.Skin();
  if (skin.m_bHide) {
    m_host->ShowAnimation();
    m_host->SetHitPointY(m_unit && m_unit->m_unitBase ? static_cast<float>(m_unit->m_unitBase->m_unitY) : 0.0f);
    m_host->UpdateSliderPosition(0);
  }
  if (skin.m_bDisappear) m_host->Show();
}

void BuffController::Step() {
  if (!m_unit) return;
  view::Scene& scene = GetScene();
  auto viewFor = [&](Buff& source, const HitSkin& skin) -> std::shared_ptr<BuffView> {
    if (auto shared = find(skin.m_skin)) return shared;
    std::shared_ptr<BuffView> made = source.CreateView(skin, m_unit);
    auto view = AsSkinView(made);
    if (!view) return nullptr;
    m_buffViews.push_back(view);
    took(*view);
    return made;
  };
  // 1. Buffs that have not ended and show nothing yet.
  for (Buff* buff : m_unit->m_listBuff) {
    if (!buff || buff->isEnd() || !buff->View().empty() || !buff->m_skillTarget) continue;
    for (const HitSkin& skin : buff->Skin()) {
      if (skin.m_type != HitType::Buff || skin.IsNull()) continue;
      if (auto view = viewFor(*buff, skin)) buff->AddView(std::move(view));
    }
  }
  // 2. The halos on the unit; the link keeps its view.
  for (const auto& link : m_unit->m_listHalo) {
    if (!link || link->View() || !link->m_halo || !link->m_halo->m_skillTarget) continue;
    for (const HitSkin& skin : link->m_halo->Skin()) {
      if (skin.m_type != HitType::Buff || skin.IsNull()) continue;
      if (auto view = viewFor(*link->m_halo, skin)) {
        link->SetView(std::move(view));
        break;
      }
    }
  }
  // 4. Transparency while invisible; views no source uses go.
  const bool invisible = m_unit->checkStatus(Status::Invisible);
  const int order = static_cast<int>(-scene.WorldPosition(Node()).z * 8);
  for (std::size_t i = m_buffViews.size(); i-- > 0;) {
    BuffSkinView& view = *m_buffViews[i];
    view.SetTransparent(invisible);
    if (view.UseCount() <= 0) {
      undo(view);
      view.Destroy(true);
      m_buffViews.erase(m_buffViews.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      view.SetSortingOrder(order);
    }
  }
  // 5. The row over the bars.
  int onTop = 0;
  for (const auto& view : m_buffViews) onTop += OnTop(view->Skin());
  const float barY = m_host ? m_host->GetSliderY() : 1.0f;
  const float a = static_cast<float>(onTop);
  int i = 0;
  for (const auto& view : m_buffViews) {
    if (OnTop(view->Skin())) {
      const float x = (a * 0.15f + (a - 1) * 0.1f) * -0.5f + 0.075f + static_cast<float>(i++) * 0.25f;
      scene.SetLocalPosition(view->Object(), {x, barY + 0.2f, 0});
    } else {
      scene.SetLocalPosition(view->Object(), {});
    }
  }
  // 6. The place-zone tint.
  const view::Color tint = m_unit->m_bIsInPlaceRange == InPlaceZone::FriendIn  ? view::Color{0, 1, 0, 1}
                           : m_unit->m_bIsInPlaceRange == InPlaceZone::Enemery ? view::Color{1, 0, 0, 1}
                                                                              : view::Color::White();
  for (const auto& view : m_buffViews) view->ChangeColor(tint);
  // 7. Hidden until the unit's own animation is there, once.
  if (!m_bAnimationSeen) {
    const bool has = !m_host || m_host->HasAnimation();
    for (const auto& view : m_buffViews) scene.SetActive(view->Object(), has);
    m_bAnimationSeen = has;
  }
}

void BuffController::OnDestroy() {
  // The views went with the node; what the battle still holds of them is
  // inert (every call through a gone node does nothing).
  m_buffViews.clear();
}

}  // namespace HotFix_Common
