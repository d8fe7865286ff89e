/*
 * Reads hit and buff skins from table text and tolerates bad input. fillOrThrow throws BadSkin at
 * the first value of a wrong type, and fill turns that into false. Create ignores the result, so
 * its skin may be partly filled, while GetHitSkin stops there and returns the skins gathered so
 * far.
 */
#include "combat/HitSkin.h"

#include <exception>

#include "battle/GameData.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {
namespace {

// The tolerant reading: any problem inside a skin object stops the list.
struct BadSkin : std::exception {};

// On failure out keeps its earlier value.
bool tryParse(std::string_view text, Json& out) {
  try {
    out = JsonCells::Parse(text, TableWhere{});
    return true;
  } catch (const TableError&) {
    return false;
  }
}

bool flag(const Json& v) {
  if (!v.is_boolean()) throw BadSkin();
  return v.get<bool>();
}
float number(const Json& v) {
  if (!v.is_number()) throw BadSkin();
  return static_cast<float>(v.get<double>());
}
// Numbers and booleans are taken in their JSON spelling, so 12 reads as "12"; null, arrays and
// objects throw.
std::string text(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  throw BadSkin();
}

}  // namespace

bool HitSkin::fill(std::string_view text_) {
  try {
    fillOrThrow(text_);
    return true;
  } catch (const BadSkin&) {
    return false;
  }
}

HitSkin& HitSkin::Create(std::string_view text_) {
  fill(text_);
  return *this;
}

void HitSkin::fillOrThrow(std::string_view text_) {
  if (text_.empty()) return;
  Json o;
  // Text that is not a JSON object is itself the skin's name, even when it parses: 123 gives the
  // name "123". No other field is touched.
  if (!tryParse(text_, o) || !o.is_object()) {
    m_skin = std::string(text_);
    return;
  }
  // A buff's "skin" is an array of names, which text() would reject; GetHitSkin sets those names
  // itself.
  if (m_type == HitType::Hit)
    if (auto it = o.find("skin"); it != o.end()) m_skin = text(*it);
  if (auto it = o.find("h"); it != o.end()) {
    m_fHeight = number(*it);
    // A height of 300 gives a scale of 1.5.
    m_fScale = m_fHeight / 200.0f;
  }
  if (auto it = o.find("hide"); it != o.end()) m_bHide = flag(*it);
  if (auto it = o.find("png"); it != o.end()) m_bPng = flag(*it);
  if (auto it = o.find("loop"); it != o.end()) m_bLoop = flag(*it);
  if (auto it = o.find("disappear"); it != o.end()) m_bDisappear = flag(*it);
  if (auto it = o.find("add"); it != o.end()) m_bAdd = flag(*it);
  if (auto it = o.find("parent"); it != o.end()) m_bParent = flag(*it);
  // After "h", so an explicit scale wins.
  if (auto it = o.find("scale"); it != o.end()) m_fScale = number(*it);
  if (auto it = o.find("animation"); it != o.end()) {
    if (!it->is_array()) throw BadSkin();
    for (const Json& name : *it) m_animation.push_back(text(name));
  } else {
    // The default comes only when the key is absent; an empty array adds no name.
    m_animation.emplace_back("animation");
  }
  if (auto it = o.find("valign"); it != o.end()) {
    if (!it->is_number_integer()) throw BadSkin();
    m_valign = static_cast<ValignType>(it->get<int>());
  }
  if (auto it = o.find("size"); it != o.end()) {
    if (!it->is_array() || it->size() < 3) throw BadSkin();
    // Float quotients by the ratio as a float, then converted.
    const float ratio = static_cast<float>(GameData::g_nDistanceRatio);
    m_skinY = Fix64(number((*it)[0]) / ratio);
    m_skinHeight = Fix64(number((*it)[1]) / ratio);
    m_skinBodyWidth = Fix64(number((*it)[2]) / ratio);
  }
}

HitSkin& HitSkin::Create(std::string_view text_, std::string skin) {
  Create(text_);
  // Set after the reading, so the name given wins over one in the text.
  m_skin = std::move(skin);
  return *this;
}

std::vector<HitSkin> HitSkin::GetHitSkin(std::string_view text_) {
  std::vector<HitSkin> list;
  if (text_.empty()) return list;
  try {
    Json o;
    if (!tryParse(text_, o) || !o.is_object()) return list;
    if (auto it = o.find("hit"); it != o.end()) {
      HitSkin skin(HitType::Hit);
      if (!skin.fill(JsonCells::ElementText(*it))) return list;
      list.push_back(std::move(skin));
    }
    if (auto it = o.find("buff"); it != o.end()) {
      const std::string buffText = JsonCells::ElementText(*it);
      Json buff;
      if (!tryParse(buffText, buff) || !buff.is_object()) return list;
      if (auto names = buff.find("skin"); names != buff.end()) {
        if (!names->is_array()) return list;
        for (const Json& name : *names) {
          HitSkin skin(HitType::Buff);
          // The whole buff text is read anew for each name, so ["a", "b"] gives two skins that
          // differ only in m_skin.
          if (!skin.fill(buffText)) return list;
          skin.m_skin = text(name);
          list.push_back(std::move(skin));
        }
      }
    }
  } catch (const BadSkin&) {
  }
  // A name that text() rejects also ends up here, with the skins before it kept.
  return list;
}

}  // namespace HotFix_Common
