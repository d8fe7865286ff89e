#pragma once
// The scene objects of the guided battle's pointers (markers, fingers, the
// route arrow, the task panel, the win canvas), as the tutorial map asks for
// them. Objects are made from templates asynchronously: the callback gets
// the new object, or is never called when the load fails or the battle is
// gone. An object is a number; 0 is none, and an operation on an object that
// is gone does nothing.
//
// The headless answer makes every object at once (tests and the runner walk
// the same steps every time) and keeps what was asked of it, for tests.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;

using NavObject = std::uint64_t;
using LockStep::Vector3f;

// Where a template comes from.
enum class NavBundle { UiMainScenes, UiBattle, BattleMap };

class NavHelpObjects {
 public:
  virtual ~NavHelpObjects() = default;
  virtual void Instantiate(NavBundle bundle, const std::string& name, std::function<void(NavObject)> loaded) = 0;
  // A scene object by its path ("Canvas/gameTime"); 0 when missing.
  virtual NavObject Find(const std::string& path) = 0;
  virtual bool Exists(NavObject object) const = 0;
  virtual void Destroy(NavObject object) = 0;
  virtual void SetName(NavObject object, const std::string& name) = 0;
  virtual void SetActive(NavObject object, bool active) = 0;
  // The named child of the object, made (in)active; nothing when missing.
  virtual void SetChildActive(NavObject object, const std::string& child, bool active) = 0;
  // World position (the ground markers).
  virtual void SetWorldPosition(NavObject object, const Vector3f& position) = 0;
  // Parented, at a local position with identity rotation and this scale.
  virtual void SetParent(NavObject object, NavObject parent, const Vector3f& local, float scale) = 0;
  // Parented to a unit's view controller.
  virtual void SetParentToUnit(NavObject object, const BattleUnitObject& unit, const Vector3f& local,
                               float scale) = 0;
  // The route arrow from the unit's scene object to the marker.
  virtual void SetArrowPositions(NavObject arrow, const BattleUnitObject& start, NavObject end) = 0;
  // The HUD finger's frame picture and pulse scale.
  virtual void SetFrame(NavObject finger, const std::string& frame, float scale) = 0;
  // The text of the object's child "Text"; false when it has none.
  virtual bool SetChildText(NavObject object, const std::string& text) = 0;
  // The win canvas renders with the main camera's "WinUICamera" when it has one.
  virtual void UseWinCamera(NavObject canvas) = 0;
};

class HeadlessNavHelpObjects final : public NavHelpObjects {
 public:
  struct Object {
    std::string templateName;  // empty for a found scene object
    std::string name;
    bool active = true;
    NavObject parent = 0;
    const BattleUnitObject* unit = nullptr;  // parent unit
    Vector3f position;                        // world or local
    float scale = 1;
    std::string frame;
    std::string text;
    const BattleUnitObject* arrowStart = nullptr;
    NavObject arrowEnd = 0;
    std::map<std::string, bool> childActive;
  };
  std::map<NavObject, Object> objects;

  // The first live object made from `templateName`; none when there is none.
  const Object* FindMade(const std::string& templateName) const;
  int CountMade(const std::string& templateName) const;

  void Instantiate(NavBundle bundle, const std::string& name, std::function<void(NavObject)> loaded) override;
  NavObject Find(const std::string& path) override;
  bool Exists(NavObject object) const override { return objects.count(object) != 0; }
  void Destroy(NavObject object) override;
  void SetName(NavObject object, const std::string& name) override;
  void SetActive(NavObject object, bool active) override;
  void SetChildActive(NavObject object, const std::string& child, bool active) override;
  void SetWorldPosition(NavObject object, const Vector3f& position) override;
  void SetParent(NavObject object, NavObject parent, const Vector3f& local, float scale) override;
  void SetParentToUnit(NavObject object, const BattleUnitObject& unit, const Vector3f& local, float scale) override;
  void SetArrowPositions(NavObject arrow, const BattleUnitObject& start, NavObject end) override;
  void SetFrame(NavObject finger, const std::string& frame, float scale) override;
  bool SetChildText(NavObject object, const std::string& text) override;
  void UseWinCamera(NavObject) override {}

 private:
  Object* get(NavObject object);
  NavObject m_next = 1;
  std::map<std::string, NavObject> m_found;
};

}  // namespace HotFix_Common
