/*
 * Keeps the tutorial's scene objects as plain records in a map keyed by number, so that a test can
 * read back what was asked for. Made and found objects draw their numbers from one rising counter,
 * and a number is not given out twice. The setters look up the record first and do nothing when it
 * is gone.
 */
#include "maps/navhelp/NavHelpObjects.h"

#include <vector>

namespace HotFix_Common {

// The pointer holds until this object is erased; adding others to a std::map does not move it.
HeadlessNavHelpObjects::Object* HeadlessNavHelpObjects::get(NavObject object) {
  const auto it = objects.find(object);
  return it == objects.end() ? nullptr : &it->second;
}

// The map is ordered and numbers rise, so the match is the oldest one still alive.
const HeadlessNavHelpObjects::Object* HeadlessNavHelpObjects::FindMade(const std::string& templateName) const {
  for (const auto& [id, o] : objects)
    if (o.templateName == templateName) return &o;
  return nullptr;
}

int HeadlessNavHelpObjects::CountMade(const std::string& templateName) const {
  int n = 0;
  for (const auto& [id, o] : objects) n += o.templateName == templateName ? 1 : 0;
  return n;
}

void HeadlessNavHelpObjects::Instantiate(NavBundle, const std::string& name, std::function<void(NavObject)> loaded) {
  const NavObject id = m_next++;
  Object& o = objects[id];
  o.templateName = name;
  o.name = name + "(Clone)";
  // Runs inside this call, after the record is filled in, so the callback can use the number at
  // once.
  if (loaded) loaded(id);
}

NavObject HeadlessNavHelpObjects::Find(const std::string& path) {
  // Every HUD path exists headless, once: the pointers have something to
  // hang on, as in a client.
  if (const auto it = m_found.find(path); it != m_found.end() && Exists(it->second)) return it->second;
  // Also reached when the object found earlier was destroyed: the path then gets a new number.
  const NavObject id = m_next++;
  objects[id].name = path;
  m_found[path] = id;
  return id;
}

void HeadlessNavHelpObjects::Destroy(NavObject object) {
  // Children go with their parent.
  std::vector<NavObject> doomed{object};
  // The list grows while it is walked, hence the index. With 2 under 1 and 3 under 2, destroying 1
  // collects 1, 2 and 3. Erasing waits until the end because the inner loop is iterating over the
  // map.
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (const auto& [id, o] : objects)
      if (o.parent == doomed[i]) doomed.push_back(id);
  for (NavObject id : doomed) objects.erase(id);
}

void HeadlessNavHelpObjects::SetName(NavObject object, const std::string& name) {
  if (Object* o = get(object)) o->name = name;
}

void HeadlessNavHelpObjects::SetActive(NavObject object, bool active) {
  if (Object* o = get(object)) o->active = active;
}

void HeadlessNavHelpObjects::SetChildActive(NavObject object, const std::string& child, bool active) {
  if (Object* o = get(object)) o->childActive[child] = active;
}

void HeadlessNavHelpObjects::SetWorldPosition(NavObject object, const Vector3f& position) {
  if (Object* o = get(object)) o->position = position;
}

void HeadlessNavHelpObjects::SetParent(NavObject object, NavObject parent, const Vector3f& local, float scale) {
  if (Object* o = get(object)) {
    o->parent = parent;
    // An object hangs on another object or on a unit, not both, so each way of parenting clears
    // the other.
    o->unit = nullptr;
    o->position = local;
    o->scale = scale;
  }
}

void HeadlessNavHelpObjects::SetParentToUnit(NavObject object, const BattleUnitObject& unit, const Vector3f& local,
                                             float scale) {
  if (Object* o = get(object)) {
    o->parent = 0;
    // A bare pointer that does not own the unit.
    o->unit = &unit;
    o->position = local;
    o->scale = scale;
  }
}

void HeadlessNavHelpObjects::SetArrowPositions(NavObject arrow, const BattleUnitObject& start, NavObject end) {
  if (Object* o = get(arrow)) {
    o->arrowStart = &start;
    o->arrowEnd = end;
  }
}

void HeadlessNavHelpObjects::SetFrame(NavObject finger, const std::string& frame, float scale) {
  if (Object* o = get(finger)) {
    o->frame = frame;
    o->scale = scale;
  }
}

// A live object takes the text whether or not it has a child for it, as records hold none to
// check; false means the object is gone.
bool HeadlessNavHelpObjects::SetChildText(NavObject object, const std::string& text) {
  Object* o = get(object);
  if (!o) return false;
  o->text = text;
  return true;
}

}  // namespace HotFix_Common
