/*
 * Stores pages in one vector and hands out position plus one as the id, so 0 means no page. New
 * and edited pages stay dirty until TakeDirty collects them. Pages are not removed singly, so an
 * id holds until Clear.
 */
#include "view/render/Textures.h"

namespace view {

TextureId TextureRegistry::Add(std::string name, Image image) {
  m_pages.push_back(Page{std::move(name), std::move(image), true});
  return TextureId{static_cast<std::uint32_t>(m_pages.size())};
}

TextureId TextureRegistry::Find(const std::string& name) const {
  if (name.empty()) return {};
  // With duplicate names the earliest page wins.
  for (std::size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].name == name) return TextureId{static_cast<std::uint32_t>(i + 1)};
  return {};
}

const std::string& TextureRegistry::Name(TextureId id) const {
  static const std::string kNone;
  return id && id.value <= m_pages.size() ? m_pages[id.value - 1].name : kNone;
}

const Image* TextureRegistry::Get(TextureId id) const {
  if (!id || id.value > m_pages.size()) return nullptr;
  return &m_pages[id.value - 1].image;
}

// Writes made after a later TakeDirty need a new Edit to be uploaded. The pointer is good only
// until the next Add or Clear, since Add may move the pages.
Image* TextureRegistry::Edit(TextureId id) {
  if (!id || id.value > m_pages.size()) return nullptr;
  m_pages[id.value - 1].dirty = true;
  return &m_pages[id.value - 1].image;
}

void TextureRegistry::TakeDirty(std::vector<TextureId>& out) {
  out.clear();
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].dirty) {
      out.push_back(TextureId{static_cast<std::uint32_t>(i + 1)});
      m_pages[i].dirty = false;
    }
  }
}

TextureId TextureRegistry::Placeholder() {
  if (!m_placeholder) {
    Image magenta;
    magenta.width = magenta.height = 2;
    magenta.rgba.assign(2 * 2 * 4, 255);
    for (std::size_t i = 1; i < magenta.rgba.size(); i += 4) magenta.rgba[i] = 0;  // green off
    m_placeholder = Add("<placeholder>", std::move(magenta));
  }
  return m_placeholder;
}

void TextureRegistry::Clear() {
  m_pages.clear();
  // The old id would name no page, or a different one added since.
  m_placeholder = {};
}

}  // namespace view
