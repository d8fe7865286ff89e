/*
 * Connects one player to the screen of this device. OnInit registers the player with the frame
 * exchange and requests the joystick and card slots, which arrive later through callbacks, so the
 * other methods must work while those views are still absent. Stick movement is stored as a
 * direction and read back through JoystickPosition, and ShowCardList copies the hand into the
 * slots. Selecting a slot shows and sizes the place zone that HeroRespawn attached to the hero,
 * while deselecting or the hero's death hides it.
 */
#include "battle/players/PlayerLocal.h"

#include <cmath>
#include <string>

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/PlayerViews.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {
namespace {

// The card bar: slots 165 apart from x 660 leftwards.
constexpr float kFirstSlotX = 660.0f;
constexpr float kSlotStep = 165.0f;

}  // namespace

// The value behind m_alive is never read; only its lifetime counts, because the view callbacks
// hold weak pointers to it. m_bLocal is set this early because PlayerFactory::create adds the
// player to its troop before calling init.
PlayerLocal::PlayerLocal(int playerId, int index) : Player(playerId, index), m_alive(std::make_shared<bool>(true)) {
  m_bLocal = true;
}

// The exchange drops its local player when the next battle is set up (and
// the session installs a fresh exchange when it releases a battle), so the
// player need not reach the exchange here: at process exit the exchange may
// already be gone.
PlayerLocal::~PlayerLocal() = default;

void PlayerLocal::OnInit() {
  m_bLocal = true;
  // The exchange reads this player's status, joystick and result record
  // whether or not the screen has a camera to wire: a headless client (and
  // its scripted operations) plays exactly like a windowed one.
  FrameExchange::Current().SetLocalPlayer(this);

  BattleServices& services = BattleServices::Current();
  // Without a camera the rest is skipped, so no joystick, card slots or status panel are made and
  // their members stay empty.
  if (!services.cameraFollow) return;
  services.cameraFollow->SetPlayer(this);

  Scene& scene = Scene::Current();
  AssetLoader* assets = services.assets.get();
  // The callbacks capture a raw this, so each carries its own weak pointer and tests it before
  // touching the player. Reading m_alive through this instead would already be an access to a
  // destroyed object.
  const std::weak_ptr<bool> alive = m_alive;
  if (assets && !GameData::g_bRplayMode && m_hero)
    assets->InstantiateAsync(assets->BundleName(AssetBundle::BattleObject), "Joystick",
                             [this, alive](SceneObjectHandle object) {
                               if (!alive.expired()) onJoystickLoaded(object);
                             });

  const SceneObjectHandle cardList = scene.Find("Canvas/RightPlayerInfo/cardList");
  if (assets && cardList)
    assets->InstantiateAsync(assets->BundleName(AssetBundle::BattleObject), "card",
                             [this, alive, cardList](SceneObjectHandle object) {
                               if (!alive.expired()) onCardTemplateLoaded(cardList, object);
                             });
  if (cardList) {
    m_imageCardDesc = scene.FindChild(cardList, "Image");
    if (m_imageCardDesc) {
      m_textCardDesc = scene.FindChild(m_imageCardDesc, "Text");
      scene.SetActive(m_imageCardDesc, false);
    }
  }
  if (PlayerViewFactory* views = services.playerViews.get()) {
    battlePlayerStatus = views->AddBattlePlayerStatus(scene.Find("Canvas/RightPlayerInfo/status"));
    if (battlePlayerStatus) battlePlayerStatus->m_player = this;
  }
  if (const SceneObjectHandle head = scene.Find("Canvas/RightPlayerInfo/imgHead")) scene.SetActive(head, false);
}

void PlayerLocal::onJoystickLoaded(SceneObjectHandle object) {
  if (!object) return;
  Scene& scene = Scene::Current();
  scene.SetParent(object, scene.Find("Canvas/BattleUI"));
  scene.SetLocalPosition(object, Vector3f{0.0f, 0.0f, 0.0f});
  scene.SetLocalScale(object, Vector3f{1.0f, 1.0f, 1.0f});
  scene.SetLocalEulerAngles(object, Vector3f{0.0f, 0.0f, 0.0f});
  PlayerViewFactory* views = BattleServices::Current().playerViews.get();
  if (!views) return;
  m_joystick = views->BindJoystick(object);
  if (!m_joystick) return;
  m_joystick->SetDynamic();
  const std::weak_ptr<bool> alive = m_alive;
  // The handler needs the same guard as the loading callbacks, since it also captures this.
  m_joystick->onValueChanged = [this, alive](float x, float y) {
    if (!alive.expired()) OnJoystickValueChanged(x, y);
  };
}

// The list may have been destroyed between request and callback, hence the Exists test. A null
// template does not stop the bar: the template only lends its name, and "card" replaces it. If a
// slot gets no BattleCardUI it is left out, so m_cardUiList can be shorter than g_nMaxCards and
// later slots move up one index.
void PlayerLocal::onCardTemplateLoaded(SceneObjectHandle cardList, SceneObjectHandle cardTemplate) {
  PlayerViewFactory* views = BattleServices::Current().playerViews.get();
  Scene& scene = Scene::Current();
  if (!views || !scene.Exists(cardList)) return;
  for (int i = 0; i < GameData::g_nMaxCards; ++i) {
    const SceneObjectHandle slot = scene.Create(cardTemplate ? scene.GetName(cardTemplate) : "card", cardList);
    // Slot 0 lies at x 660, slot 1 at 495 and slot 2 at 330.
    scene.SetLocalPosition(slot, Vector3f{kFirstSlotX - kSlotStep * static_cast<float>(i), 0.0f, 0.0f});
    scene.SetLocalScale(slot, Vector3f{1.0f, 1.0f, 1.0f});
    auto card = views->AddBattleCardUI(slot);
    if (!card) continue;
    card->playerLocal = this;
    m_cardUiList.push_back(std::move(card));
  }
}

void PlayerLocal::updateLogic(Fix64 dt) { Player::updateLogic(dt); }

void PlayerLocal::HeroRespawn() {
  // The zone follows the current hero.
  if (!m_hero || !m_hero->m_sceneObject) return;
  // The assignment destroys the previous hero's zone once the new one exists. Without a view
  // factory the old pointer is kept.
  if (PlayerViewFactory* views = BattleServices::Current().playerViews.get())
    m_placeZone = views->AddPlaceZone(m_hero->m_sceneObject);
}

void PlayerLocal::ShowDrawCard(CardData* card) {
  if (battlePlayerStatus) battlePlayerStatus->ShowDrawCard(card);
}

void PlayerLocal::OnHeroDie() {
  HidePlaceZone();
  if (m_selectedCardUI) m_selectedCardUI->CancelPlace();
}

// The stored direction is masked here, not cleared. If the stick is held at (0, 1) while the hero
// cannot move, this yields (0, 0), and (0, 1) again once it can, unless a value change came in
// between.
JoystickVector PlayerLocal::JoystickPosition() const {
  if (!m_hero || m_hero->m_bKilled || !m_hero->CanMove()) return JoystickVector{};
  return m_v2Joystick;
}

void PlayerLocal::OnJoystickValueChanged(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  const bool heroCanMove = m_hero && m_hero->CanMove();
  // Dividing by the length drops the strength of the deflection: (0.3, 0.4) has length 0.5 and is
  // stored as (0.6, 0.8). The length test is needed beside the zero tests, because the square of a
  // tiny x can underflow to 0 and leave a zero divisor.
  if ((x != 0.0f || y != 0.0f) && heroCanMove && length > 0.00001f)
    m_v2Joystick = JoystickVector{x / length, y / length};
  else
    m_v2Joystick = JoystickVector{};
}

void PlayerLocal::ShowCardList() {
  const std::vector<CardData*>& hand = m_cardsInHands.ListNormalCard();
  for (std::size_t i = 0; i < m_cardUiList.size(); ++i) {
    BattleCardUI* slot = m_cardUiList[i].get();
    // Slots beyond the hand, and empty hand entries, both become null and clear the slot. Hand
    // entries beyond the last slot are not shown.
    CardData* card = i < hand.size() ? hand[i] : nullptr;
    if (card) {
      slot->SetCardData(this, card);
      // Energy equal to the cost is enough: a card costing 4 can be dragged at 4 but not at 3. A
      // card without base data cannot be dragged.
      slot->CanDrag = card->m_cardBase && Energy() >= card->m_cardBase->m_nCardEnergy;
    } else {
      slot->SetCardData(this, nullptr);
    }
  }
}

void PlayerLocal::SetSelectedCard(BattleCardUI* card) {
  m_selectedCardUI = card;
  if (card) {
    if (AudioManager* audio = BattleServices::Current().audio.get()) audio->PlaySound("troop_card_click.wav");
    // Deselecting the others leaves at most this slot selected; its own flag is not touched here.
    for (auto& slot : m_cardUiList)
      if (slot.get() != card) slot->Selected = false;
    const CardData* shown = card->m_cardData;
    // A slot without card data passes CardType::none, which ShowPlaceZone gives the unit size, as
    // it does every type but Magic.
    ShowPlaceZone(shown && shown->m_cardBase ? shown->m_cardBase->m_cardType : CardType::none);
  } else {
    HidePlaceZone();
    for (auto& slot : m_cardUiList) slot->Selected = false;
  }
}

void PlayerLocal::ShowPlaceZone(CardType type) {
  if (!m_placeZone) return;
  m_placeZone->m_bShow = true;
  m_placeZone->ChangeSize(type == CardType::Magic ? m_fixPlaceCardSizeMagic : m_fixPlaceCardSizeUnit);
}

void PlayerLocal::HidePlaceZone() {
  if (m_placeZone) m_placeZone->m_bShow = false;
}

// Range changes are dropped while the zone is hidden.
void PlayerLocal::ChangePlaceZone(bool inRange) {
  if (m_placeZone && m_placeZone->m_bShow) m_placeZone->ChangePlaceZoneInRange(inRange);
}

bool PlayerLocal::PlaceZoneVisible() const { return !m_placeZone || m_placeZone->m_bShow; }

}  // namespace HotFix_Common
