/*
 * Folds any number of OpenView calls into one scene load at the next Deliver.
 */
#include "view/battle/services/ShellNetErrorView.h"

namespace view::battle {

void ShellNetErrorView::OpenView() {
  std::lock_guard lock(m_openLock);
  m_open = true;
}

void ShellNetErrorView::Deliver() {
  {
    std::lock_guard lock(m_openLock);
    if (!m_open) return;
    m_open = false;
  }
  // Runs with the lock released, so OpenView never waits on the shell.
  if (m_shell) m_shell->LoadScene(kScene, true);
}

}  // namespace view::battle
