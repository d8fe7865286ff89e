/*
 * Moves, scales, fades and colours scene nodes over time, alone or as children of a sequence.
 * Tweens live in a pool of records, and a Tween is a handle whose setters do nothing once its
 * record is gone. Update() moves the running top-level records on, goTo() turns time into a pass
 * and a place in it, and then apply() writes to the scene or sequenceTo() plays the children.
 * Callbacks may add tweens and so move the records, hence the lookups by index after a call. While
 * m_updating is above 0, killed records are only marked; collect() frees them later.
 */
#include "view/anim/Tweens.h"

#include <algorithm>
#include <cmath>

#include "view/core/Lerp.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"
#include "view/ui/Graphic.h"

namespace view {

namespace {

// The length of an endless tween: no time reaches it, so Update() never completes one by itself.
constexpr float kInfinite = std::numeric_limits<float>::infinity();

// The colour a fade or colour tween drives: the node's UI graphic or sprite.
Color* TintOf(Scene& scene, NodeHandle node) {
  Component* drawable = scene.RoleComponent(node, ComponentRole::Drawable);
  if (auto* g = dynamic_cast<Graphic*>(drawable)) return &g->colour;
  if (auto* s = dynamic_cast<SpriteRenderer*>(drawable)) return &s->colour;
  return nullptr;
}

Vec4 Of(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 Xyz(Vec4 v) { return {v.x, v.y, v.z}; }
Vec4 Of(Color c) { return {c.r, c.g, c.b, c.a}; }
Color Rgba(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
Vec4 Lerp4(Vec4 a, Vec4 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}; }

}  // namespace

// --- the chainable reference --------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr) {
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr) r->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr) r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetLink(NodeHandle node) {
  // The target is both the node apply() writes to and the one whose end kills the tween.
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr) r->target = node;
  return *this;
}

Tween& Tween::Append(Tween child) {
  // Starts at the end so far and becomes what Join() lines up with. Appending 0.5 s and 0.3 s
  // gives starts 0 and 0.5 and an end of 0.8; joining 0.4 s then starts at 0.5 and moves the end
  // to 0.9.
  if (const auto* r = m_owner ? m_owner->get(m_handle) : nullptr) m_owner->add(m_handle, r->sequenceEnd, child.m_handle, true);
  return *this;
}

Tween& Tween::Join(Tween child) {
  if (const auto* r = m_owner ? m_owner->get(m_handle) : nullptr) m_owner->add(m_handle, r->lastStart, child.m_handle, false);
  return *this;
}

Tween& Tween::Insert(float at, Tween child) {
  if (m_owner) m_owner->add(m_handle, std::max(at, 0.0f), child.m_handle, false);
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  if (auto* r = m_owner ? m_owner->get(m_handle) : nullptr; r && r->kind == Tweens::Kind::Sequence)
    r->sequenceEnd += std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
  auto* r = m_owner ? m_owner->get(m_handle) : nullptr;
  if (!r || r->kind != Tweens::Kind::Sequence) return *this;
  // Read before make(), which may grow m_records and leave r dangling.
  const float at = r->sequenceEnd;
  Tween cb = m_owner->make(Tweens::Kind::Callback, {}, {}, 0);
  m_owner->get(cb.m_handle)->onComplete = std::move(fn);
  m_owner->add(m_handle, at, cb.m_handle, false);
  return *this;
}

void Tween::Complete(bool withCallbacks) {
  if (m_owner && m_owner->get(m_handle) && !m_owner->get(m_handle)->child) m_owner->finish(m_handle.index, withCallbacks);
}

void Tween::Kill() {
  if (m_owner && m_owner->get(m_handle) && !m_owner->get(m_handle)->child) m_owner->kill(m_handle.index);
}

bool Tween::Active() const { return m_owner && m_owner->Active(m_handle); }

// --- the manager ---------------------------------------------------------

Tweens::Record* Tweens::get(TweenHandle h) {
  // Index 0 stands for no tween. A handle kept after its slot was reused fails on the generation,
  // which collect() raises.
  if (h.index == 0 || h.index >= m_records.size()) return nullptr;
  Record& r = m_records[h.index];
  return r.used && !r.dead && r.generation == h.generation ? &r : nullptr;
}

const Tweens::Record* Tweens::get(TweenHandle h) const { return const_cast<Tweens*>(this)->get(h); }

bool Tweens::Active(TweenHandle handle) const { return get(handle) != nullptr; }

std::size_t Tweens::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_top.begin(), m_top.end(), [&](std::uint32_t i) { return !m_records[i].dead; }));
}

Tween Tweens::make(Kind kind, NodeHandle node, Vec4 to, float seconds) {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_records.size());
    m_records.emplace_back();
  }
  Record& r = m_records[index];
  r.used = true;
  r.kind = kind;
  r.target = node;
  r.to = to;
  r.duration = std::max(seconds, 0.0f);
  // A callback is born a child: it never enters m_top, so only a sequence can fire it.
  if (kind == Kind::Callback) r.child = true;
  else m_top.push_back(index);
  return Tween(this, TweenHandle{index, r.generation});
}

Tween Tweens::Move(NodeHandle node, Vec3 to, float seconds) { return make(Kind::Move, node, Of(to), seconds); }
Tween Tweens::MoveY(NodeHandle node, float y, float seconds) { return make(Kind::MoveY, node, {y, 0, 0, 0}, seconds); }
Tween Tweens::LocalMove(NodeHandle node, Vec3 to, float seconds) { return make(Kind::LocalMove, node, Of(to), seconds); }
Tween Tweens::Scale(NodeHandle node, Vec3 to, float seconds) { return make(Kind::Scale, node, Of(to), seconds); }
Tween Tweens::Fade(NodeHandle node, float alpha, float seconds) { return make(Kind::Fade, node, {alpha, 0, 0, 0}, seconds); }
Tween Tweens::Colour(NodeHandle node, Color to, float seconds) { return make(Kind::Colour, node, Of(to), seconds); }
Tween Tweens::Sequence() { return make(Kind::Sequence, {}, {}, 0); }

void Tweens::add(TweenHandle sequence, float at, TweenHandle child, bool extend) {
  Record* s = get(sequence);
  Record* c = get(child);
  // Refuses a tween that already has a sequence, so none is driven from two places; callbacks are
  // exempt, as they are children from the start.
  if (!s || !c || s->kind != Kind::Sequence || sequence == child || (c->child && c->kind != Kind::Callback)) return;
  if (!c->child) {
    m_top.erase(std::remove(m_top.begin(), m_top.end(), child.index), m_top.end());
    c->child = true;
  }
  c->elapsed = 0;
  // Measured now, so the child's loops must be set before it is added; an endless child counts as
  // one pass.
  const float length = full(*c, true);
  s->entries.push_back({at, child.index});
  if (extend) {
    s->lastStart = at;
    s->sequenceEnd = at + length;
  } else {
    s->sequenceEnd = std::max(s->sequenceEnd, at + length);
  }
  // Unless linked already, the sequence takes the node of the first child that has one, so
  // Update() drops it when that node goes.
  if (!s->target && c->kind != Kind::Callback) s->target = c->target;
}

float Tweens::cycle(const Record& r) const { return r.kind == Kind::Sequence ? r.sequenceEnd : r.duration; }

float Tweens::full(const Record& r, bool nested) const {
  if (r.loops < 0) return nested ? cycle(r) : kInfinite;
  return cycle(r) * static_cast<float>(r.loops);
}

void Tweens::apply(Record& r, float progress) {
  Scene& scene = *m_scene;
  if (!scene.Alive(r.target)) return;
  Color* tint = (r.kind == Kind::Fade || r.kind == Kind::Colour) ? TintOf(scene, r.target) : nullptr;
  // The start value is read on the first apply, not when the tween is made, so an appended move
  // begins where the one before it left the node. Later passes reuse it.
  if (!r.captured) {
    r.captured = true;
    switch (r.kind) {
      case Kind::Move: r.from = Of(scene.WorldPosition(r.target)); break;
      case Kind::MoveY: r.from = {scene.WorldPosition(r.target).y, 0, 0, 0}; break;
      case Kind::LocalMove: r.from = Of(scene.LocalPosition(r.target)); break;
      case Kind::Scale: r.from = Of(scene.LocalScale(r.target)); break;
      case Kind::Fade: r.from = {tint ? tint->a : 1, 0, 0, 0}; break;
      case Kind::Colour: r.from = tint ? Of(*tint) : Vec4{1, 1, 1, 1}; break;
      default: break;
    }
  }
  const Vec4 v = Lerp4(r.from, r.to, Evaluate(r.ease, progress));
  switch (r.kind) {
    case Kind::Move: scene.SetWorldPosition(r.target, Xyz(v)); break;
    case Kind::MoveY: {
      Vec3 p = scene.WorldPosition(r.target);
      p.y = v.x;
      scene.SetWorldPosition(r.target, p);
      break;
    }
    case Kind::LocalMove: scene.SetLocalPosition(r.target, Xyz(v)); break;
    case Kind::Scale: scene.SetLocalScale(r.target, Xyz(v)); break;
    case Kind::Fade:
      if (tint) tint->a = v.x;
      break;
    case Kind::Colour:
      if (tint) *tint = Rgba(v);
      break;
    default: break;
  }
}

// t and prev count from the end of the delay, and a negative prev means not begun. Returns false
// once a callback has killed the top tween, and callers must then stop.
bool Tweens::goTo(std::uint32_t index, float t, float prev, bool callbacks, bool nested, std::uint32_t top) {
  Record& r = m_records[index];
  const float c = cycle(r);
  if (r.kind == Kind::Sequence && c <= 0) return sequenceTo(index, 0, prev < 0 ? -1 : 0, callbacks, top);
  if (c <= 0) {
    apply(r, 1);
    return true;
  }
  const int loops = nested && r.loops < 0 ? 1 : r.loops;
  const bool finite = loops >= 0;
  const float total = finite ? c * static_cast<float>(loops) : kInfinite;
  // The exact end belongs to the last pass instead of opening another: with c 1 and 2 loops, 1.25
  // gives pass 1 at 0.25 and 2 gives pass 1 at 1.
  auto split = [&](float time, int& loop, float& local) {
    if (time < 0) {
      loop = 0;
      local = -1;
    } else if (finite && time >= total) {
      loop = loops - 1;
      local = c;
    } else {
      loop = static_cast<int>(std::floor(time / c));
      local = time - static_cast<float>(loop) * c;
    }
  };
  const bool yoyo = r.loopType == LoopType::Yoyo;
  auto reversed = [&](int loop) { return yoyo && loop % 2 == 1; };
  // Odd yoyo passes run backwards: at c 1, local 0.25 becomes 0.75. A negative local keeps its
  // meaning of not begun.
  auto map = [&](int loop, float local) { return reversed(loop) && local >= 0 ? c - local : local; };
  int loop, ploop;
  float local, plocal;
  split(t, loop, local);
  split(prev, ploop, plocal);
  if (r.kind != Kind::Sequence) {
    apply(r, map(loop, local) / c);
    return true;
  }
  if (loop == ploop && plocal >= 0) return sequenceTo(index, map(loop, local), map(loop, plocal), callbacks && !reversed(loop), top);
  // The step crosses into another pass: the old one is played to its end first, so its children
  // reach their end values and, on a forward pass, its last callbacks fire.
  if (plocal >= 0 && !sequenceTo(index, map(ploop, c), map(ploop, plocal), callbacks && !reversed(ploop), top))
    return false;
  // A new pass starts before its own beginning (or after its end, going back).
  return sequenceTo(index, map(loop, local), reversed(loop) ? c + 1 : -1, callbacks && !reversed(loop), top);
}

bool Tweens::sequenceTo(std::uint32_t index, float t, float prev, bool callbacks, std::uint32_t top) {
  const float lo = std::min(prev, t), hi = std::max(prev, t);
  for (std::size_t i = 0; i < m_records[index].entries.size(); ++i) {
    const Entry e = m_records[index].entries[i];
    Record& child = m_records[e.index];
    if (child.kind == Kind::Callback) {
      // prev is excluded and t included, so a callback at 0.5 fires on the step from 0.4 to 0.5
      // and not on the next one.
      if (callbacks && prev < e.at && e.at <= t && child.onComplete) {
        auto fn = child.onComplete;  // the call may add tweens and move the records
        fn();
        if (m_records[top].dead) return false;
      }
      continue;
    }
    const float length = full(child, true);
    // Skips children the step does not touch. One lying wholly inside it still plays to its end:
    // for a child from 0.5 to 0.8, a step from 0.4 to 1 gives childT 0.3.
    if (hi < e.at || lo >= e.at + length) continue;
    const float childT = std::clamp(t - e.at, 0.0f, length);
    if (!goTo(e.index, childT, prev - e.at, callbacks, true, top)) return false;
  }
  return true;
}

void Tweens::finish(std::uint32_t index, bool withCallbacks) {
  Record& r = m_records[index];
  if (!r.used || r.dead) return;
  ++m_updating;
  const float prev = r.started ? r.elapsed - r.delay : -1;
  const bool endless = r.loops < 0;
  // An endless tween jumps to the end of a single pass, as its full length is infinite.
  const bool alive = goTo(index, full(r, endless), prev, withCallbacks, endless, index);
  if (alive && withCallbacks && m_records[index].onComplete) {
    auto fn = m_records[index].onComplete;
    // Killed before the call, so the callback finds this tween inactive; fn is a copy because the
    // call may move the records.
    kill(index);
    fn();
  } else {
    kill(index);
  }
  --m_updating;
  collect();
}

void Tweens::kill(std::uint32_t index) {
  Record& r = m_records[index];
  if (!r.used || r.dead) return;
  r.dead = true;
  for (std::size_t i = 0; i < m_records[index].entries.size(); ++i) kill(m_records[index].entries[i].index);
  if (!m_updating) collect();
}

void Tweens::collect() {
  if (m_updating) return;
  // Done before the records are reset, which clears the dead flags this reads.
  m_top.erase(std::remove_if(m_top.begin(), m_top.end(), [&](std::uint32_t i) { return m_records[i].dead; }),
              m_top.end());
  for (std::uint32_t i = 1; i < m_records.size(); ++i) {
    Record& r = m_records[i];
    if (!r.used || !r.dead) continue;
    // The generation outlives the reset so that old handles stay invalid; 0 is skipped when it
    // wraps.
    std::uint32_t next = r.generation + 1;
    if (next == 0) next = 1;
    r = Record{};
    r.generation = next;
    m_free.push_back(i);
  }
}

void Tweens::Update(float seconds) {
  ++m_updating;
  // A tween made by a callback goes to the end of m_top and waits for the next Update().
  const std::size_t count = m_top.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = m_top[i];
    Record& r = m_records[index];
    if (r.dead) continue;
    if (r.target && !m_scene->Alive(r.target)) {
      kill(index);  // its node is gone: silently, no callbacks
      continue;
    }
    const float before = r.elapsed;
    r.elapsed += seconds;
    const float t = r.elapsed - r.delay;
    if (t < 0) continue;
    // With a delay of 0.5 and steps of 0.4, the first step stays at -0.1 and the second goes from
    // -1 to 0.3, so callbacks at 0 are not missed.
    const float prev = r.started ? before - r.delay : -1;
    r.started = true;
    const float length = full(r, false);
    if (!goTo(index, std::min(t, length), prev, true, false, index)) continue;
    if (t >= length && !m_records[index].dead) {
      auto fn = m_records[index].onComplete;
      kill(index);
      if (fn) fn();
    }
  }
  --m_updating;
  collect();
}

int Tweens::CompleteAll(NodeHandle node, bool withCallbacks) {
  // By handle: a completion callback may start new tweens in freed slots.
  std::vector<TweenHandle> running;
  for (std::uint32_t index : m_top)
    if (!m_records[index].dead && m_records[index].target == node)
      running.push_back({index, m_records[index].generation});
  int n = 0;
  for (TweenHandle h : running)
    if (get(h)) {
      finish(h.index, withCallbacks);
      ++n;
    }
  return n;
}

int Tweens::KillAll(NodeHandle node) {
  int n = 0;
  // Holds back collect(), which would erase from m_top while the loop walks it.
  ++m_updating;
  for (std::uint32_t index : m_top)
    if (!m_records[index].dead && m_records[index].target == node) {
      kill(index);
      ++n;
    }
  --m_updating;
  collect();
  return n;
}

}  // namespace view
