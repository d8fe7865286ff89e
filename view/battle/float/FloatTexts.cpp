/*
 * Shows three kinds of battle text: pooled numbers, coloured texts that live for one flight, and
 * image tips. Numbers and coloured texts are loaded asynchronously, counted as pending meanwhile,
 * and thrown up by a random push through their FloatBody while a tween scales them. Tips are built
 * directly under the canvas, get their picture later, and are hidden and reused after their
 * sequence. Load callbacks and the tip's end carry a Ticket, which Clear makes stale by moving the
 * shared generation, so they must test it before they touch the service.
 */
#include "view/battle/float/FloatTexts.h"

#include <algorithm>
#include <utility>

#include "view/battle/float/FloatBody.h"
#include "view/battle/float/FloatText.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace view::battle {
namespace {

// A callback made before a Clear (or after this service went) finds the
// generation moved (or gone) and does nothing.
struct Ticket {
  std::weak_ptr<std::uint64_t> generation;
  std::uint64_t at;
  // A null lock means the service is gone. The counter is read through the locked pointer, so the
  // test needs nothing from the service itself.
  bool Valid() const {
    const auto g = generation.lock();
    return g && *g == at;
  }
};

}  // namespace

// The random source is shared with the FloatText components, so it stays alive for them even if
// this service goes first.
FloatTexts::FloatTexts(Scene& view, Tweens& tweens, AsyncLoads& loads, Where where, std::function<NodeHandle()> canvas,
                       std::function<int()> screenHeight, std::uint32_t seed)
    : m_view(&view),
      m_tweens(&tweens),
      m_loads(&loads),
      m_where(std::move(where)),
      m_canvas(std::move(canvas)),
      m_screenHeight(std::move(screenHeight)),
      m_random(std::make_shared<ViewRandom>(seed)) {}

// The objects belong to the scene; the tickets keep every late callback
// away from this service.
FloatTexts::~FloatTexts() = default;

NodeHandle FloatTexts::root() {
  if (!m_view->Alive(m_root)) m_root = m_view->Create("FloatTexts");
  return m_root;
}

// Leaves m_listTips alone: its readers ShowImageTips and Tip test the handle themselves.
void FloatTexts::prune() {
  for (auto& [name, pool] : m_cacheFloatTexts)
    std::erase_if(pool.entries, [&](NodeHandle n) { return !m_view->Alive(n); });
  std::erase_if(m_freeTexts, [&](NodeHandle n) { return !m_view->Alive(n); });
  std::erase_if(m_tipObjects, [&](NodeHandle n) { return !m_view->Alive(n); });
}

void FloatTexts::Show(const std::string& templateName, int value, HotFix_Common::Vector3f position) {
  // Counts requests, so numbers dropped at the cap are included; Clear does not reset it.
  ++m_shown;
  const float x = position.x, y = position.y, z = position.z;
  Entries& pool = m_cacheFloatTexts[templateName];
  std::erase_if(pool.entries, [&](NodeHandle n) { return !m_view->Alive(n); });
  for (NodeHandle n : pool.entries) {
    auto* text = m_view->Get<HotFix_Common::FloatText>(n);
    if (text && text->Free()) {
      text->Fly(value, x, y, z);
      return;
    }
  }
  // Every entry busy: one more instance, unless the pool is full.
  if (static_cast<int>(pool.entries.size()) + pool.pending >= kPoolCap) return;
  // Reserves the place before the load begins. With 40 entries and 8 on the way the sum is 48, and
  // the next number is dropped even though fewer instances exist.
  ++pool.pending;
  const Ticket ticket{m_generation, *m_generation};
  m_loads->InstantiateAsync(
      m_where.templates, templateName, root(),
      [this, ticket, templateName, value, x, y, z](NodeHandle instance) {
        if (!ticket.Valid()) {
          if (instance) m_view->Destroy(instance);
          return;
        }
        Entries& p = m_cacheFloatTexts[templateName];
        // Comes before the null test, so a failed load frees its place. A stale callback returns
        // earlier and leaves the count alone, since Clear has already dropped that pool.
        --p.pending;
        if (!instance) return;
        // The body must be there before Fly, which looks it up to apply the push; without one the
        // number would only scale in place.
        if (!m_view->Get<FloatBody>(instance)) m_view->Add<FloatBody>(instance);
        auto* text = m_view->Get<HotFix_Common::FloatText>(instance);
        if (!text) text = m_view->Add<HotFix_Common::FloatText>(instance, *m_tweens, m_random);
        p.entries.push_back(instance);
        text->Fly(value, x, y, z);
      },
      root());
}

void FloatTexts::ShowText(const std::string& text, HotFix_Common::Vector3f position, float r, float g, float b,
                          float a) {
  const float x = position.x, y = position.y, z = position.z;
  std::erase_if(m_freeTexts, [&](NodeHandle n) { return !m_view->Alive(n); });
  // Texts still loading count too: 30 live and 2 pending reach the cap of 32, and the new text is
  // dropped.
  if (static_cast<int>(m_freeTexts.size()) + m_freeTextsPending >= kFreeTextCap) return;
  ++m_freeTextsPending;
  const Ticket ticket{m_generation, *m_generation};
  m_loads->InstantiateAsync(
      m_where.templates, kFreeTextTemplate, root(),
      [this, ticket, text, x, y, z, colour = Color{r, g, b, a}](NodeHandle instance) {
        if (!ticket.Valid()) {
          if (instance) m_view->Destroy(instance);
          return;
        }
        --m_freeTextsPending;
        if (!instance) return;
        if (auto* label = m_view->Get<Text>(m_view->Find(instance, "Canvas/Text"))) {
          label->SetText(text);
          label->colour = colour;
        }
        m_view->SetWorldPosition(instance, {x, y, z});
        const Vec3 push = HotFix_Common::FloatPush(*m_random);
        m_view->SetLocalScale(instance, {0.5f, 0.5f, 0.5f});
        m_freeTexts.push_back(instance);
        // Gone when its tween ends (a text that stayed would pile up for
        // the whole battle).
        Scene* view = m_view;
        // The callback captures the scene and the handle, not this, so a text still removes itself
        // if the service has gone in the meantime.
        m_tweens->Sequence()
            .Append(m_tweens->Scale(instance, {1, 1, 1}, kTextSeconds).SetEase(Ease::OutQuad))
            .AppendCallback([view, instance] { view->Destroy(instance); })
            .SetLink(instance);
        auto* body = m_view->Get<FloatBody>(instance);
        if (!body) body = m_view->Add<FloatBody>(instance);
        body->isKinematic = false;
        body->AddForce(push);
      },
      root());
}

void FloatTexts::ShowImageTips(const std::string& image) {
  if (m_bTipsFlying) return;
  const int height = m_screenHeight ? m_screenHeight() : 0;
  // Whole-number division: a height of 1080 starts the tip at 270, and so does 1083. Without a
  // height source it starts at 0.
  const Vec3 start{0, static_cast<float>(height / 4), 0};
  NodeHandle tip;
  // An image is listed here once its picture has arrived, so a reused tip needs no new load, just
  // its start position back.
  if (auto it = m_listTips.find(image); it != m_listTips.end() && m_view->Alive(it->second)) {
    tip = it->second;
    m_view->SetLocalPosition(tip, start);
  } else {
    const NodeHandle canvas = m_canvas ? m_canvas() : NodeHandle{};
    if (!m_view->Alive(canvas)) return;  // no canvas: nowhere to show it
    tip = m_view->Create("Tips_" + image, canvas);
    m_view->SetLayer(tip, m_view->Layer(canvas));
    m_view->Add<RectTransform>(tip);
    m_view->SetLocalPosition(tip, start);
    m_view->SetLocalScale(tip, {1.5f, 1.5f, 1.5f});
    m_view->SetLocalRotation(tip, Quat::Identity());
    auto* picture = m_view->Add<UiImage>(tip);
    picture->raycastTarget = false;
    picture->colour.a = 0;
    // Nothing is drawn until the picture is in (an image without one would
    // fade in as a plain square).
    picture->enabled = false;
    // Kept before the load is asked for, so Clear can destroy the tip even if its picture never
    // comes.
    m_tipObjects.push_back(tip);
    const Ticket ticket{m_generation, *m_generation};
    m_loads->LoadSpriteAsync(m_where.images, image, tip, [this, ticket, tip, image](std::optional<SpriteFrame> sprite) {
      if (!ticket.Valid() || !sprite) return;
      // Looked up again by handle, because the tip may have been destroyed while its picture was
      // loading.
      auto* picture = m_view->Get<UiImage>(tip);
      if (!picture) return;
      picture->sprite = *sprite;
      picture->enabled = true;
      picture->SetNativeSize();
      m_listTips[image] = tip;
      picture->colour.a = 0;
    });
  }
  // A reused tip was hidden by ImageTipsEnd and has to be switched on again.
  m_view->SetActive(tip, true);
  const Ticket ticket{m_generation, *m_generation};
  // The rise is in the canvas' units, from where the tip stands now.
  const Vec3 risen = m_view->LocalPosition(tip) + Vec3{0, kTipRise, 0};
  // Runs 0.5 s fading in, 1 s rising and 0.5 s fading out, 2 s in all, without waiting for the
  // picture. A tip that starts at 270 ends at 290.
  m_tweens->Sequence()
      .Append(m_tweens->Fade(tip, 1, kTipFadeSeconds))
      .Append(m_tweens->LocalMove(tip, risen, kTipRiseSeconds).SetEase(Ease::OutQuad))
      .Append(m_tweens->Fade(tip, 0, kTipFadeSeconds))
      .AppendCallback([this, ticket] {
        if (ticket.Valid()) ImageTipsEnd();
      })
      .SetLink(tip);
  // Blocks further tips until ImageTipsEnd or Clear resets it.
  m_bTipsFlying = true;
}

void FloatTexts::ImageTipsEnd() {
  for (const auto& [name, tip] : m_listTips) m_view->SetActive(tip, false);
  m_bTipsFlying = false;
}

void FloatTexts::Clear() {
  // Everything of the battle goes now, with the loads still on the way (their
  // owner goes) and the tip's flight (its sequence dies with its object).
  ++*m_generation;
  prune();
  for (auto& [name, pool] : m_cacheFloatTexts)
    for (NodeHandle n : pool.entries) m_view->Destroy(n);
  for (NodeHandle n : m_freeTexts) m_view->Destroy(n);
  for (NodeHandle n : m_tipObjects) m_view->Destroy(n);
  m_view->Destroy(m_root);
  m_root = {};
  m_cacheFloatTexts.clear();
  m_freeTexts.clear();
  // Reset by hand, because callbacks made stale by the new generation return before they lower it.
  m_freeTextsPending = 0;
  m_listTips.clear();
  m_tipObjects.clear();
  m_bTipsFlying = false;
}

// Uses find, so asking for an unknown template gives an empty list and does not create a pool.
std::vector<NodeHandle> FloatTexts::Pool(const std::string& templateName) const {
  std::vector<NodeHandle> out;
  if (auto it = m_cacheFloatTexts.find(templateName); it != m_cacheFloatTexts.end())
    for (NodeHandle n : it->second.entries)
      if (m_view->Alive(n)) out.push_back(n);
  return out;
}

std::size_t FloatTexts::FreeTextCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_freeTexts.begin(), m_freeTexts.end(), [&](NodeHandle n) { return m_view->Alive(n); }));
}

NodeHandle FloatTexts::Tip(const std::string& image) const {
  auto it = m_listTips.find(image);
  return it != m_listTips.end() && m_view->Alive(it->second) ? it->second : NodeHandle{};
}

// Tips are counted from m_tipObjects, not m_listTips, so one still waiting for its picture is
// included. Loads on the way are not: 3 numbers, 1 text and 1 tip give 5, whatever is pending.
std::size_t FloatTexts::LiveObjects() const {
  std::size_t n = FreeTextCount();
  for (const auto& [name, pool] : m_cacheFloatTexts)
    for (NodeHandle h : pool.entries) n += m_view->Alive(h);
  for (NodeHandle h : m_tipObjects) n += m_view->Alive(h);
  return n;
}

}  // namespace view::battle
