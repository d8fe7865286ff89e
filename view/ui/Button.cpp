#include "view/ui/Button.h"

namespace view {

void Button::Click() {
  // By index over the listeners there were: one may add another, or destroy
  // this button's node (the component lives until the end of the frame).
  const std::size_t count = m_listeners.size();
  for (std::size_t i = 0; i < count && i < m_listeners.size(); ++i) {
    auto listener = m_listeners[i];
    listener();
  }
}

}  // namespace view
