/*
 * Keeps a mark under a lock so that repeated Show calls open the view once until Hide clears it.
 */
#include "battle/ports/NetErrorViewRequest.h"

#include "battle/ports/BattleServices.h"

namespace HotFix_Common {

void NetErrorViewRequest::Show() {
  std::lock_guard lock(m_lock);
  if (m_bShown) return;
  const auto& notifications = BattleServices::Current().notifications;
  if (notifications && notifications->HasMediator("BattleNetworkErrorMediator")) return;
  m_bShown = true;
  // Runs with the lock held, so an override must not call Show, Hide or Shown on this object.
  OpenView();
}

void NetErrorViewRequest::Hide() {
  std::lock_guard lock(m_lock);
  m_bShown = false;
}

bool NetErrorViewRequest::Shown() const {
  std::lock_guard lock(m_lock);
  return m_bShown;
}

}  // namespace HotFix_Common
