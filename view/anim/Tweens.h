#pragma once
// Tweens: a node's world or local position, world y, local scale, or the
// colour / alpha of its sprite or UI graphic, moved from its value when the
// tween starts to a goal over a duration with an ease; sequences that run
// tweens, intervals and callbacks one after another (Append) or together
// (Join). Loops: a count, -1 for endless, restarting or going back and forth
// (yoyo). Complete jumps to the end (with or without callbacks); Kill stops
// where it is, without callbacks.
//
// A tween holds its node by handle: when the node is gone the tween dies
// silently, its callbacks never run. A sequence is tied the same way to the
// node of its first tween (or the one given to SetLink). Inside a sequence
// the tweens' own delays and endless loops do not count (one pass each),
// and callbacks run on forward passes only.
//
// Time comes from Update (the frame's seconds), so tests drive it exactly.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "view/anim/Ease.h"
#include "view/core/Math.h"
#include "view/scene/NodeHandle.h"

namespace view {

class Scene;
class Tweens;

enum class LoopType : std::uint8_t { Restart, Yoyo };

struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(TweenHandle, TweenHandle) = default;
};

// A chainable reference to a tween; every call through a dead one does
// nothing.
class Tween {
 public:
  Tween() = default;
  Tween(Tweens* owner, TweenHandle handle) : m_owner(owner), m_handle(handle) {}

  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetLink(NodeHandle node);

  // Sequences only.
  Tween& Append(Tween child);
  Tween& Join(Tween child);
  Tween& Insert(float at, Tween child);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> fn);

  void Complete(bool withCallbacks = true);
  void Kill();
  bool Active() const;
  TweenHandle Handle() const { return m_handle; }

 private:
  Tweens* m_owner = nullptr;  // the manager that made it; outlives the reference
  TweenHandle m_handle;
};

class Tweens {
 public:
  explicit Tweens(Scene& scene) : m_scene(&scene) {}

  Tween Move(NodeHandle node, Vec3 to, float seconds);
  Tween MoveY(NodeHandle node, float y, float seconds);
  Tween LocalMove(NodeHandle node, Vec3 to, float seconds);
  Tween Scale(NodeHandle node, Vec3 to, float seconds);
  Tween Fade(NodeHandle node, float alpha, float seconds);
  Tween Colour(NodeHandle node, Color to, float seconds);
  Tween Sequence();

  void Update(float seconds);

  // The running tweens on a node (a sequence by its link): completed or
  // killed; returns how many.
  int CompleteAll(NodeHandle node, bool withCallbacks = true);
  int KillAll(NodeHandle node);
  bool Active(TweenHandle handle) const;
  std::size_t ActiveCount() const;

 private:
  friend class Tween;
  enum class Kind : std::uint8_t { Move, MoveY, LocalMove, Scale, Fade, Colour, Sequence, Callback };
  struct Entry {
    float at;
    std::uint32_t index;
  };
  struct Record {
    std::uint32_t generation = 1;
    bool used = false;
    bool dead = false;   // killed or finished: freed after the update
    bool child = false;  // runs inside a sequence
    Kind kind = Kind::Move;
    NodeHandle target;
    Vec4 from, to;
    bool captured = false;
    float duration = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float elapsed = 0;
    bool started = false;  // its first frame (after the delay) has run
    std::function<void()> onComplete;  // a callback entry's function too
    std::vector<Entry> entries;
    float sequenceEnd = 0, lastStart = 0;
  };

  Record* get(TweenHandle h);
  const Record* get(TweenHandle h) const;
  Tween make(Kind kind, NodeHandle node, Vec4 to, float seconds);
  void add(TweenHandle sequence, float at, TweenHandle child, bool extend);
  float cycle(const Record& r) const;
  float full(const Record& r, bool nested) const;
  // Moves tween `index` to time t (its own timeline, loops included) from
  // time `prev`; false when a callback killed the top-level tween `top`.
  bool goTo(std::uint32_t index, float t, float prev, bool callbacks, bool nested, std::uint32_t top);
  bool sequenceTo(std::uint32_t index, float t, float prev, bool callbacks, std::uint32_t top);
  void apply(Record& r, float progress);
  void finish(std::uint32_t index, bool withCallbacks);
  void kill(std::uint32_t index);
  void collect();

  Scene* m_scene;  // the scene whose nodes move; outlives the tweens
  std::vector<Record> m_records{Record{}};  // slot 0 unused
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_top;  // running top-level tweens, in start order
  int m_updating = 0;
};

}  // namespace view
