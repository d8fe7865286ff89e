#pragma once
// Plays flipbook animations on its node's SpriteRenderer, in tracks as a
// skeletal runtime does: SetAnimation replaces what a track plays,
// AddAnimation queues after it. The highest track that plays something is
// shown. A looping entry completes at the end of every pass; a once entry
// completes at its end and holds its last frame, or hands over to the next
// queued entry. Events fire when their frame starts.
//
// Callbacks (per entry and for every track) may set animations, set the
// skin or destroy the node: the track is left as the callback made it. An
// entry replaced meanwhile lives until Advance returns, so the callback
// that replaced it finishes on a live object.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/anim/FlipbookData.h"
#include "view/scene/Component.h"

namespace view {

struct TrackEntry {
  std::string animation;
  bool loop = false;
  float trackTime = 0;  // seconds played, scaled
  // The played part of the animation: [animationStart, animationEnd].
  float animationStart = 0, animationEnd = 0;
  float timeScale = 1;
  float delay = 0;  // queued entries: seconds after the previous one ends
  std::function<void(const TrackEntry&)> complete;
  std::function<void(const TrackEntry&, const FlipbookEvent&)> event;
  // Seconds into the animation now.
  float AnimationTime() const;
};

class Flipbook : public Component {
 public:
  // The data and the page of its sheet; the renderer shows nothing until set.
  void SetData(std::shared_ptr<const FlipbookData> data, TextureId sheet);
  const FlipbookData* Data() const { return m_data.get(); }

  // The new entry (valid while it is current or queued), or null for an
  // unknown animation. Without `loop`, the animation's own default.
  TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
  TrackEntry* SetAnimation(int track, std::string_view animation);
  TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay = 0);
  TrackEntry* Current(int track);
  void ClearTrack(int track);
  void ClearTracks();
  // False for an unknown skin (the skin stays).
  bool SetSkin(std::string_view skin);
  const std::string& Skin() const { return m_skin; }
  // Seconds of an animation, 0 when unknown.
  float Duration(std::string_view animation) const;

  float timeScale = 1;
  Color colour;                 // multiplied into the skin tint and the frame colour
  float scaleX = 1, scaleY = 1;  // a negative scaleX mirrors the visual

  // Moves every track on (what each frame does with its seconds).
  void Advance(float seconds);
  // Any track's completions and events, after the entry's own.
  std::function<void(int track, const TrackEntry&)> onComplete;
  std::function<void(int track, const TrackEntry&, const FlipbookEvent&)> onEvent;

 protected:
  void OnUpdate(float seconds) override { Advance(seconds); }

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::vector<std::unique_ptr<TrackEntry>> queue;
    bool started = false;  // the current entry's first frame has been shown
    float handover = 0;    // the current entry's track time at which the queue's front starts
  };
  std::unique_ptr<TrackEntry> makeEntry(std::string_view animation, bool loop) const;
  Track& track(int index);
  static float HandoverTime(const TrackEntry& current, const TrackEntry& next);
  // Entries leave a track here: kept until Advance returns while it runs.
  void retire(Track& t);
  // Plays one track on; false when a callback changed the track's entry.
  bool advanceTrack(int index, float seconds);
  void show();

  std::shared_ptr<const FlipbookData> m_data;
  TextureId m_sheet;
  std::string m_skin;
  std::vector<Track> m_tracks;
  std::vector<std::unique_ptr<TrackEntry>> m_retired;
  int m_advancing = 0;
};

}  // namespace view
