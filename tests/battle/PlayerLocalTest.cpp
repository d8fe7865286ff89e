// The local player: registered with the frame exchange with or without a
// screen, the joystick direction, the card bar and the place zone, each view
// call guarded.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "battle/players/PlayerLocal.h"
#include "battle/ports/PlayerViews.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

// Hands every requested template over at once.
class InstantAssets : public AssetLoader {
 public:
  std::vector<std::string> loaded;
  // Calls ready before returning, so whatever makeLocal requests is in place when it returns and
  // the tests can check it without running any frames.
  void InstantiateAsync(const std::string&, const std::string& name, Ready ready) override {
    loaded.push_back(name);
    ready(Scene::Current().Create(name));
  }
  // Drops the callback, so nothing that waits for a view made this way ever arrives.
  void CreateView(const std::string&, SceneObjectHandle, Ready) override {}
};

// Records calls instead of drawing. looks keeps them in order, so an empty list means no call was
// made, which a single flag could not tell from a call with false.
class Zone : public BattlePlayerPlaceZone {
 public:
  Fix64 size;
  std::vector<bool> looks;
  void ChangeSize(Fix64 radius) override { size = radius; }
  void ChangePlaceZoneInRange(bool inRange) override { looks.push_back(inRange); }
};

class Views : public PlayerViewFactory {
 public:
  int slots = 0;
  std::unique_ptr<BattleCardUI> AddBattleCardUI(SceneObjectHandle) override {
    ++slots;
    return std::make_unique<BattleCardUI>();
  }
  std::unique_ptr<BattlePlayerStatus> AddBattlePlayerStatus(SceneObjectHandle) override {
    return std::make_unique<BattlePlayerStatus>();
  }
  std::unique_ptr<BattlePlayerPlaceZone> AddPlaceZone(SceneObjectHandle) override { return std::make_unique<Zone>(); }
};

class LocalPlayer : public BattleState {
 protected:
  // Joins troop 1 as player 1001 and must be in the troop before init reads the seat. The default
  // race 1 brings the hero that the joystick test needs.
  PlayerLocal* makeLocal(const std::vector<int>& cards, int race = 1) {
    Packet::PlayerPacket p;
    p.set_playerid(1001);
    p.set_team(1);
    p.set_race(race);
    p.set_energy(3);
    for (int id : cards) {
      auto* c = p.add_cards();
      c->set_cardid(id);
      c->set_level(1);
    }
    auto* player = addPlayer<PlayerLocal>(addTroop(1), 1001);
    player->init(&p);
    return player;
  }
};

TEST_F(LocalPlayer, RegistersWithTheExchangeWithoutAScreen) {
  PlayerLocal* me = makeLocal({101});
  EXPECT_TRUE(me->IsLocal());
  EXPECT_EQ(FrameExchange::Current().LocalPlayer(), me);
  EXPECT_EQ(troops().LocalPlayer, me);
  EXPECT_TRUE(me->m_cardUiList.empty());
  EXPECT_EQ(me->battlePlayerStatus, nullptr);
  // Headless every view call is a no-op, never a failure.
  me->ShowCardList();
  me->SetSelectedCard(nullptr);
  me->OnHeroDie();
  me->ShowDrawCard(nullptr);
}

TEST_F(LocalPlayer, JoystickStoresAUnitVectorWhileTheHeroCanMove) {
  PlayerLocal* me = makeLocal({101});
  ASSERT_NE(me->Hero(), nullptr);
  // The length of (3, 4) is 5, so the stored direction is (3/5, 4/5) = (0.6, 0.8).
  me->OnJoystickValueChanged(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(me->JoystickPosition().x, 0.6f);
  EXPECT_FLOAT_EQ(me->JoystickPosition().y, 0.8f);
  me->OnJoystickValueChanged(0.0f, 0.0f);
  EXPECT_EQ(me->JoystickPosition().x, 0.0f);
  // Scaled to unit length this would be a full (1, 0); the threshold makes it count as a stick at
  // rest.
  me->OnJoystickValueChanged(0.000001f, 0.0f);  // shorter than 0.00001
  EXPECT_EQ(me->m_v2Joystick.x, 0.0f);

  me->OnJoystickValueChanged(-1.0f, 0.0f);
  me->Hero()->setStatus(Status::Frozen, 1);  // cannot move: reads (0, 0), the stored value stays
  EXPECT_EQ(me->JoystickPosition().x, 0.0f);
  EXPECT_EQ(me->m_v2Joystick.x, -1.0f);
  // Reading while frozen left the stored -1 alone, but an input while frozen resets it to 0, so
  // neither the old nor the new direction survives.
  me->OnJoystickValueChanged(1.0f, 0.0f);  // and nothing new is stored
  EXPECT_EQ(me->m_v2Joystick.x, 0.0f);
  me->Hero()->setStatus(Status::Frozen, -1);
  me->OnJoystickValueChanged(0.0f, -2.0f);
  // Death after the input acts like the freeze on reading: the getter gives 0 while the stored -1
  // remains.
  me->Hero()->m_bKilled = true;
  EXPECT_EQ(me->JoystickPosition().y, 0.0f);
  EXPECT_EQ(me->m_v2Joystick.y, -1.0f);
}

TEST_F(LocalPlayer, CardBarAndPlaceZoneWithAScreen) {
  auto assets = std::make_shared<InstantAssets>();
  auto views = std::make_shared<Views>();
  BattleServices services = BattleServices::Headless();
  services.cameraFollow = std::make_shared<CameraFollow>();
  services.assets = assets;
  services.playerViews = views;
  // The services and the scene objects below must exist before makeLocal, which builds the card
  // bar and the status view from them.
  BattleServices::Install(services);
  Scene& scene = Scene::Current();
  const SceneObjectHandle info = scene.Create("RightPlayerInfo", scene.Create("Canvas"));
  const SceneObjectHandle cardList = scene.Create("cardList", info);
  scene.Create("Text", scene.Create("Image", cardList));
  scene.Create("status", info);

  PlayerLocal* me = makeLocal({101, 501, 305, 102, 103, 301});
  // The card template is requested once, although five slots are made from it.
  EXPECT_EQ(assets->loaded, (std::vector<std::string>{"Joystick", "card"}));
  ASSERT_EQ(me->m_cardUiList.size(), 5u);
  ASSERT_NE(me->battlePlayerStatus, nullptr);
  EXPECT_EQ(me->battlePlayerStatus->m_player, me);
  EXPECT_FALSE(scene.IsActive(me->m_imageCardDesc));
  // The slots from x 660 leftwards.
  EXPECT_EQ(scene.GetLocalPosition(scene.Children(cardList)[1]).x, 660.0f);

  // Three of the six cards are dealt, in deck order: slots 0 to 2 are filled, slot 1 holds 501,
  // and slot 3 stays empty.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(me->DecksToCards());
  me->setEnergy(3);
  me->ShowCardList();
  const auto& hand = me->cardsInHands().ListNormalCard();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(me->m_cardUiList[i]->m_cardData, hand[i]);
    // The limit is inclusive: a card that costs exactly the 3 energy held can be dragged.
    EXPECT_EQ(me->m_cardUiList[i]->CanDrag, hand[i]->m_cardBase->m_nCardEnergy <= 3) << i;
  }
  EXPECT_EQ(me->m_cardUiList[3]->m_cardData, nullptr);

  // The zone: none before a hero has one.
  me->m_placeZone.reset();
  // With no zone at all the answer is true; once one is attached it depends on the selection.
  EXPECT_TRUE(me->PlaceZoneVisible());
  auto zone = std::make_unique<Zone>();
  // The player owns the zone after the move; this pointer is valid only while m_placeZone holds
  // it.
  Zone* z = zone.get();
  me->m_placeZone = std::move(zone);
  EXPECT_FALSE(me->PlaceZoneVisible());
  me->ChangePlaceZone(true);  // hidden: no change of look
  EXPECT_TRUE(z->looks.empty());
  // Set directly, without SetSelectedCard, so the player has no remembered selection to clear; the
  // next call must still reset this slot.
  me->m_cardUiList[0]->Selected = true;
  me->SetSelectedCard(me->m_cardUiList[1].get());  // the magic card 501
  EXPECT_FALSE(me->m_cardUiList[0]->Selected);
  EXPECT_TRUE(me->PlaceZoneVisible());
  EXPECT_EQ(z->size, me->PlaceCardSizeMagic());
  // The zone is visible now, so this call gets through and is the single entry in looks.
  me->ChangePlaceZone(false);
  EXPECT_EQ(z->looks, std::vector<bool>{false});
  me->SetSelectedCard(nullptr);
  EXPECT_FALSE(me->PlaceZoneVisible());
  EXPECT_EQ(me->SelectedCardUI(), nullptr);
}

}  // namespace
}  // namespace HotFix_Common
