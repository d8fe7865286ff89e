#pragma once
// Scene-tree functions of the shell. The searches read the view scene they
// are given; the layer changes and UnloadScene go through the installed
// scene layer (app::Objects()) when they happen, so a delayed change whose
// scene layer has gone does nothing. Main thread only.

#include <string_view>

#include "app/routine/RoutineManager.h"
#include "app/scene/ObjectFactory.h"
#include "view/scene/Scene.h"

namespace app {

class GameUtility {
 public:
  // The node at the "/"-separated path below root ("a/b": root's first
  // child named a, its first child named b); none when any step is missing.
  static ObjectHandle GetChild(const view::Scene& scene, ObjectHandle root, std::string_view path) {
    return path.empty() ? ObjectHandle{} : scene.Find(root, path);
  }
  // The T of that child; null when the child is missing or has none.
  template <class T>
  static T* GetChildComponent(const view::Scene& scene, ObjectHandle root, std::string_view path) {
    return scene.Get<T>(GetChild(scene, root, path));
  }
  // The node's own T, else the first in its children's subtrees, each
  // subtree whole before the next child's; inactive nodes are searched too.
  template <class T>
  static T* GetComponentInChildren(const view::Scene& scene, ObjectHandle node) {
    return scene.GetInChildren<T>(node, true);
  }
  // The T of the nearest ancestor that has one, from the parent up; the
  // node itself is not searched.
  template <class T>
  static T* GetComponentInParent(const view::Scene& scene, ObjectHandle node) {
    return scene.GetInParent<T>(scene.Parent(node));
  }

  // After `delay` seconds of frames (the next frame for 0, a negative or a
  // NaN delay), DoSetLayer(root, layer). The handle names the routine.
  static RoutineHandle SetLayer(ObjectHandle root, int layer, float delay);
  // The root and its whole subtree on `layer`; nothing when root is gone.
  static void DoSetLayer(ObjectHandle root, int layer);
  // Starts unloading the named scene (at the end of the frame); nothing
  // waits for it. An unknown scene is one logged line.
  static void UnloadScene(std::string_view sceneName);
};

}  // namespace app
