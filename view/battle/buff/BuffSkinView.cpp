/*
 * Draws one skin on one unit, either as a sprite or as an animated template. The constructor makes
 * an empty node at once and starts an asynchronous load; colour, order and transparency set before
 * the load ends are kept in members and applied on arrival. For looping skins the animation's
 * events fill in the times that Destroy later uses to play the closing part. The view holds nodes
 * by handle and looks components up on each use, so calls made before the load or after the node
 * went do nothing.
 */
#include "view/battle/buff/BuffSkinView.h"

#include <algorithm>

#include "battle/units/BattleUnitObject.h"
#include "combat/Buff.h"
#include "view/anim/Flipbook.h"
#include "view/scene/SpriteRenderer.h"

namespace view::battle {
namespace {

// The length test wants at least one character before the extension: "a.png" passes by its name, a
// bare ".png" only with m_bPng set.
bool IsPictureSkin(const HotFix_Common::HitSkin& skin) {
  return skin.m_bPng || skin.m_skin == "zmdy" ||
         (skin.m_skin.size() > 4 && skin.m_skin.compare(skin.m_skin.size() - 4, 4, ".png") == 0);
}

// Asset names carry no extension in our bundles.
std::string PictureName(const std::string& skin) {
  // "fire.png" becomes "fire"; a name without the extension goes through unchanged.
  return skin.size() > 4 && skin.compare(skin.size() - 4, 4, ".png") == 0 ? skin.substr(0, skin.size() - 4) : skin;
}

}  // namespace

// Picture skins return early and keep a zero height offset and a fixed scale of 0.7; `scale`
// counts only for template skins.
BuffSkinView::BuffSkinView(std::shared_ptr<const BuffViewContext> context, const HotFix_Common::Buff* /*buff*/,
                           const HotFix_Common::HitSkin& skin, NodeHandle parent,
                           const HotFix_Common::BattleUnitObject* /*unit*/, float scale)
    : m_context(std::move(context)), m_skin(skin) {
  Scene& scene = *m_context->scene;
  m_goView = scene.Create("BuffView", parent);
  scene.SetLayer(m_goView, m_context->layer);
  // m_alive is the one strong reference, so this expires together with the view. The load
  // callbacks must test it before they touch `this`.
  const std::weak_ptr<bool> alive = m_alive;
  if (Picture()) {
    auto* renderer = scene.Add<SpriteRenderer>(m_goView);
    renderer->colour.a = 0;  // nothing shows until the picture is in
    scene.SetLocalScale(m_goView, {0.7f, 0.7f, 0.7f});
    m_context->loads->LoadSpriteAsync(m_context->images, PictureName(m_skin.m_skin), m_goView,
                                      [this, alive](std::optional<SpriteFrame> sprite) {
                                        if (alive.expired() || !sprite) return;
                                        Scene& s = *m_context->scene;
                                        if (auto* r = s.Get<SpriteRenderer>(m_goView)) {
                                          r->sprite = *sprite;
                                          r->colour = applied();
                                          // The order may have been set while the picture was
                                          // loading, hence it is taken from the member.
                                          r->sortingOrder = m_order;
                                        }
                                        s.SetLocalEulerAngles(m_goView, {40, 0, 0});
                                      });
    return;
  }
  // A m_skinY of 1 gives an offset of 1.5.
  m_heightOffset = static_cast<float>(m_skin.m_skinY) + 0.5f;
  m_bChangeColor = true;
  // Half the given scale: 2 leaves the node at 1.
  scene.SetLocalScale(m_goView, Vec3{1, 1, 1} * (scale * 0.5f));
  m_context->loads->InstantiateAsync(
      m_context->templates, m_skin.m_skin, m_goView,
      [this, alive](NodeHandle instance) {
        // Nobody else holds an instance that arrives this late, so it is destroyed here instead of
        // staying in the scene.
        if (alive.expired()) {
          if (instance) m_context->scene->Destroy(instance);
          return;
        }
        arrived(instance);
      },
      m_goView);
}

// Leaves the node alone: taking it down is Destroy's job, and a closing part still playing is not
// cut short when the view object goes.
BuffSkinView::~BuffSkinView() { *m_alive = false; }

bool BuffSkinView::Picture() const { return IsPictureSkin(m_skin); }

// Puts the loaded template under the view's node and starts its animation. A template without a
// flipbook stays visible but leaves m_animation empty, so later animation and colour calls pass it
// by.
void BuffSkinView::arrived(NodeHandle instance) {
  if (!instance) return;
  Scene& scene = *m_context->scene;
  // The view can outlive its node, for example when the unit's node was destroyed during the load.
  if (!scene.Alive(m_goView)) {
    scene.Destroy(instance);
    return;
  }
  scene.SetParent(instance, m_goView);
  scene.SetLocalPosition(instance, {});
  scene.SetLayer(instance, m_context->layer, true);
  auto* book = scene.GetInChildren<Flipbook>(instance, true);
  if (!book) return;
  m_animation = book->Node();
  const std::vector<std::string>& list = m_skin.m_animation;
  if (list.empty()) {
    book->SetAnimation(0, kAnimation, true);
  } else if (m_skin.m_bAdd) {
    // All of them one after another, the last looping.
    book->SetAnimation(0, list.front(), list.size() == 1);
    // With three names i runs over 1 and 2, and only i = 2 meets i + 1 == 3, so the third alone
    // loops.
    for (std::size_t i = 1; i < list.size(); ++i) book->AddAnimation(0, list[i], i + 1 == list.size());
  } else {
    book->SetAnimation(0, list.front(), true);
  }
  // Needs m_animation, which was set above. The two setters after it hand the kept order, tint and
  // transparency to the new flipbook.
  if (m_skin.m_bLoop) listen();
  SetSortingOrder(m_order);
  SetTransparent(m_bTransparent);
}

// The handler sits on the flipbook, which may play on after the view is gone, so it carries the
// weak reference too.
void BuffSkinView::listen() {
  auto* book = m_context->scene->Get<Flipbook>(m_animation);
  if (!book) return;
  m_listening = true;
  const std::weak_ptr<bool> alive = m_alive;
  book->onEvent = [this, alive](int track, const TrackEntry& entry, const FlipbookEvent& event) {
    if (alive.expired() || !m_listening || track != 0) return;
    if (event.intValue == 2) {
      m_loopEnd = event.time;
      // Later passes of the loop move m_loopEnd only; the closing part keeps starting at the first
      // event's time.
      if (!m_loopTimeSeen) {
        m_loopTime = event.time;
        m_loopTimeSeen = true;
      }
    } else if (event.intValue == 1) {
      m_loopStart = event.time;
      m_endTime = entry.animationEnd;
    }
  };
}

// Steps to the next animation of the list. The index starts at 1 because arrived() already plays
// entry 0; with three entries two calls play 1 and 2, and further calls change nothing. Before the
// load the call returns without using up an entry.
void BuffSkinView::UpdateView() {
  if (m_skin.m_bAdd) return;
  auto* book = m_context->scene->Get<Flipbook>(m_animation);
  if (!book) return;
  const std::vector<std::string>& list = m_skin.m_animation;
  if (animationIndex < static_cast<int>(list.size())) {
    book->SetAnimation(0, list[static_cast<std::size_t>(animationIndex)], m_skin.m_bLoop);
    ++animationIndex;
  }
}

// m_bChangeColor is set for template skins only, so a picture comes out white and opaque whatever
// was asked for.
Color BuffSkinView::applied() const {
  Color c = m_bChangeColor ? m_colour : Color::White();
  c.a = m_bTransparent && m_bChangeColor ? 0.5f : 1.0f;
  return c;
}

void BuffSkinView::SetSortingOrder(int order) {
  m_order = order;
  Scene& scene = *m_context->scene;
  if (auto* r = scene.Get<SpriteRenderer>(m_goView)) r->sortingOrder = order;
  if (auto* r = scene.Get<SpriteRenderer>(m_animation)) r->sortingOrder = order;
}

void BuffSkinView::SetTransparent(bool transparent) {
  m_bTransparent = transparent;
  if (auto* book = m_context->scene->Get<Flipbook>(m_animation)) book->colour = applied();
}

void BuffSkinView::ChangeColor(Color colour) {
  if (!m_bChangeColor) return;
  m_colour = colour;
  if (auto* book = m_context->scene->Get<Flipbook>(m_animation)) book->colour = applied();
}

// Works once: the flag stops a second call from restarting the closing part. A skin that does not
// loop goes at once.
void BuffSkinView::Destroy(bool buffEnded) {
  Scene& scene = *m_context->scene;
  if (m_destroyed || !scene.Alive(m_goView)) return;
  m_destroyed = true;
  if (!m_skin.m_bLoop) {
    scene.Destroy(m_goView);
    return;
  }
  // A loop time of 1.2 and an end time of 2.0 keep the node for 0.8 more. If no event came, both
  // are zero and so is the delay.
  const float closing = std::max(0.0f, m_endTime - m_loopTime);
  if (buffEnded) {
    if (auto* book = scene.Get<Flipbook>(m_animation)) {
      // Switched off first, so that events fired by the closing part cannot overwrite the times
      // read just below.
      m_listening = false;
      if (TrackEntry* entry = book->SetAnimation(0, kAnimation, false)) {
        entry->animationStart = m_loopTime;
        entry->animationEnd = m_endTime;
      }
    }
  }
  scene.Destroy(m_goView, closing);
}

}  // namespace view::battle
