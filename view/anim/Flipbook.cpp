/*
 * Plays named animations on numbered tracks and shows one frame through the node's SpriteRenderer.
 * SetAnimation and AddAnimation put entries on a track; Advance moves the current entries on,
 * fires events and completions and hands over to queued entries, and show copies the resulting
 * frame to the renderer. Callbacks run in the middle of Advance and may change tracks or data, so
 * tracks are looked up again after them, and entries dropped meanwhile through retire are kept
 * until the outermost Advance ends.
 */
#include "view/anim/Flipbook.h"

#include <algorithm>
#include <cmath>

#include "view/core/Lerp.h"
#include "view/scene/Scene.h"
#include "view/scene/SpriteRenderer.h"

namespace view {

namespace {
constexpr int kMaxTracks = 8;
}

// With start 0, end 2 and a track time of 5, a looping entry shows time 1 and a once entry stays
// at 2.
float TrackEntry::AnimationTime() const {
  const float length = animationEnd - animationStart;
  if (length <= 0) return animationStart;
  if (loop) return animationStart + std::fmod(trackTime, length);
  return std::min(animationStart + trackTime, animationEnd);
}

// Entries name animations of the old data, so all tracks are dropped with it; advanceTrack relies
// on finding each entry's animation in m_data. The first skin of the new data becomes current.
void Flipbook::SetData(std::shared_ptr<const FlipbookData> data, TextureId sheet) {
  m_data = std::move(data);
  m_sheet = sheet;
  for (Track& t : m_tracks) retire(t);
  m_tracks.clear();
  m_skin = m_data && !m_data->skins.empty() ? m_data->skins.front().name : "";
  show();
}

std::unique_ptr<TrackEntry> Flipbook::makeEntry(std::string_view animation, bool loop) const {
  const FlipbookAnimationData* a = m_data ? m_data->Find(animation) : nullptr;
  if (!a) return nullptr;
  auto e = std::make_unique<TrackEntry>();
  e->animation = a->name;
  e->loop = loop;
  e->animationEnd = a->duration;
  return e;
}

// During Advance an entry may be the one whose callback is running, so it is parked and not freed;
// outside Advance it is freed at once.
void Flipbook::retire(Track& t) {
  if (m_advancing) {
    if (t.current) m_retired.push_back(std::move(t.current));
    for (auto& q : t.queue) m_retired.push_back(std::move(q));
  }
  t.current.reset();
  t.queue.clear();
}

// Clamps the index, so -1 means track 0 and 12 means track 7, and adds missing tracks. Growing the
// vector invalidates references to tracks taken earlier.
Flipbook::Track& Flipbook::track(int index) {
  const auto i = static_cast<std::size_t>(std::clamp(index, 0, kMaxTracks - 1));
  if (m_tracks.size() <= i) m_tracks.resize(i + 1);
  return m_tracks[i];
}

TrackEntry* Flipbook::SetAnimation(int index, std::string_view animation, bool loop) {
  auto e = makeEntry(animation, loop);
  if (!e) return nullptr;
  Track& t = track(index);
  retire(t);
  t.current = std::move(e);
  t.started = false;
  show();
  return t.current.get();
}

TrackEntry* Flipbook::SetAnimation(int index, std::string_view animation) {
  const FlipbookAnimationData* a = m_data ? m_data->Find(animation) : nullptr;
  return a ? SetAnimation(index, animation, a->loop) : nullptr;
}

TrackEntry* Flipbook::AddAnimation(int index, std::string_view animation, bool loop, float delay) {
  auto e = makeEntry(animation, loop);
  if (!e) return nullptr;
  e->delay = std::max(delay, 0.0f);
  Track& t = track(index);
  if (!t.current) {
    t.current = std::move(e);
    t.started = false;
    show();
    return t.current.get();
  }
  // Only the front of the queue has a hand-over time; for later entries it is worked out when the
  // one before becomes current.
  if (t.queue.empty()) t.handover = HandoverTime(*t.current, *e);
  t.queue.push_back(std::move(e));
  return t.queue.back().get();
}

// A once entry hands over at its end, a looping one at the end of the pass
// it is in; then the next entry's delay.
float Flipbook::HandoverTime(const TrackEntry& current, const TrackEntry& next) {
  const float length = current.animationEnd - current.animationStart;
  if (!current.loop || length <= 0) return std::max(length, 0.0f) + next.delay;
  // For length 2, track time 5 and delay 0.5, two passes are over and the third ends at 6, so the
  // hand-over is at 6.5.
  return (std::floor(current.trackTime / length) + 1) * length + next.delay;
}

TrackEntry* Flipbook::Current(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size()) return nullptr;
  return m_tracks[static_cast<std::size_t>(index)].current.get();
}

void Flipbook::ClearTrack(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size()) return;
  retire(m_tracks[static_cast<std::size_t>(index)]);
  m_tracks[static_cast<std::size_t>(index)] = Track{};
  show();
}

void Flipbook::ClearTracks() {
  for (Track& t : m_tracks) retire(t);
  m_tracks.clear();
  show();
}

bool Flipbook::SetSkin(std::string_view skin) {
  if (!m_data || !m_data->FindSkin(skin)) return false;
  m_skin = std::string(skin);
  show();
  return true;
}

float Flipbook::Duration(std::string_view animation) const {
  const FlipbookAnimationData* a = m_data ? m_data->Find(animation) : nullptr;
  return a ? a->duration : 0;
}

bool Flipbook::advanceTrack(int index, float seconds) {
  Track& t = m_tracks[static_cast<std::size_t>(index)];
  TrackEntry* entry = t.current.get();
  const FlipbookAnimationData* anim = m_data->Find(entry->animation);
  const float length = entry->animationEnd - entry->animationStart;
  const float before = entry->trackTime;
  const bool first = !t.started;
  t.started = true;
  entry->trackTime += seconds * entry->timeScale;
  const float after = entry->trackTime;

  // The events and completions between `before` and `after`, pass by pass.
  // Each callback may replace the entry: then stop, the track is the
  // callback's.
  auto still = [&] { return index < static_cast<int>(m_tracks.size()) && m_tracks[static_cast<std::size_t>(index)].current.get() == entry; };
  // The range excludes its start unless inclusive, so an event at 0.2 fires in the step from 0.1
  // to 0.2 and not again in the next. A first step or a new pass includes its start, or an event
  // at time 0 would be missed.
  auto fireEvents = [&](float from, float to, bool inclusive) {
    for (const FlipbookEvent& ev : anim->events) {
      const bool in = (inclusive ? ev.time >= from : ev.time > from) && ev.time <= to;
      if (!in || ev.time < entry->animationStart || ev.time > entry->animationEnd) continue;
      if (entry->event) entry->event(*entry, ev);
      // An entry parked by retire is still allocated, so a new entry cannot have its address and
      // comparing pointers is enough.
      if (!still()) return false;
      if (onEvent) {
        const auto fn = onEvent;  // the call may replace it
        fn(index, *entry, ev);
      }
      if (!still()) return false;
    }
    return true;
  };
  auto fireComplete = [&] {
    if (entry->complete) entry->complete(*entry);
    if (!still()) return false;
    if (onComplete) {
      const auto fn = onComplete;  // the call may replace it
      fn(index, *entry);
    }
    return still();
  };

  if (length <= 0) {
    // Nothing to play: its events and its completion once, at the start.
    if (first && (!fireEvents(entry->animationStart, entry->animationStart, true) || !fireComplete())) return false;
  } else if (entry->loop) {
    // Passes completed in this step, each with its events.
    long pass = static_cast<long>(std::floor(before / length));
    float from = before - static_cast<float>(pass) * length;
    bool inclusive = first;
    while (true) {
      const float passEnd = static_cast<float>(pass + 1) * length;
      const float to = std::min(after, passEnd) - static_cast<float>(pass) * length;
      if (!fireEvents(entry->animationStart + from, entry->animationStart + to, inclusive)) return false;
      if (after < passEnd) break;
      if (!fireComplete()) return false;
      ++pass;
      from = 0;
      inclusive = true;
      if (pass > 1000000) break;  // a huge step: the rest of the passes are skipped
    }
  } else if (before < length || first) {
    // Track time keeps growing past the end, so completion fires only in the step that reaches it,
    // while a delayed hand-over can still come due.
    const float to = std::min(after, length);
    if (!fireEvents(entry->animationStart + std::min(before, length), entry->animationStart + to, first)) return false;
    if (after >= length && !fireComplete()) return false;
  }

  // Looked up again, because a callback may have grown m_tracks and left t dangling.
  Track& now = m_tracks[static_cast<std::size_t>(index)];
  if (!now.queue.empty() && after >= now.handover) {
    // The time past the hand-over, in seconds before the entries' own scales.
    const float leftover = (after - now.handover) / std::max(entry->timeScale, 1e-6f);
    // With a hand-over at 6.5, reaching 6.7 at scale 2 leaves 0.1 s, which the next entry plays in
    // this same step.
    now.current = std::move(now.queue.front());
    now.queue.erase(now.queue.begin());
    now.started = false;
    if (!now.queue.empty()) now.handover = HandoverTime(*now.current, *now.queue.front());
    return advanceTrack(index, leftover);
  }
  return true;
}

void Flipbook::Advance(float seconds) {
  if (!m_data) return;
  const float scaled = seconds * timeScale;
  const auto keep = m_data;  // a callback may set other data: this stays valid until the end
  // A counter, not a flag, so an Advance called from a callback does not clear the parked entries
  // the outer one still uses.
  ++m_advancing;
  for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i)
    if (m_tracks[static_cast<std::size_t>(i)].current) advanceTrack(i, scaled);
  --m_advancing;
  if (!m_advancing) m_retired.clear();
  show();
}

void Flipbook::show() {
  auto* renderer = GetScene().Get<SpriteRenderer>(Node());
  if (!renderer) return;
  const TrackEntry* entry = nullptr;
  // The highest track with an entry wins; lower ones keep advancing unseen.
  for (auto it = m_tracks.rbegin(); it != m_tracks.rend() && !entry; ++it) entry = it->current.get();
  const FlipbookAnimationData* anim = m_data && entry ? m_data->Find(entry->animation) : nullptr;
  if (!anim) {
    renderer->enabled = false;
    return;
  }
  const FlipbookSkin* skin = m_data->FindSkin(m_skin);
  const FlipbookFrame& frame = anim->FrameAt(entry->AnimationTime());
  renderer->enabled = true;
  renderer->sprite = m_data->Cell(m_sheet, frame, skin ? skin->row : 0);
  renderer->offset = frame.offset;
  // The sign of scaleX goes into flipX: -2 draws at scale 2, mirrored.
  renderer->frameScale = {frame.scale.x * std::fabs(scaleX), frame.scale.y * scaleY};
  renderer->flipX = scaleX < 0;
  renderer->tint = (skin ? skin->tint : Color::White()) * colour * frame.colour;
}

}  // namespace view
