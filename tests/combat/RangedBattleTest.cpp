// Ranged units and auras in a whole battle: crossbows, a spear thrower whose
// spears split, a fan caster and a catapult fire across the middle while two
// aura buildings cover their sides. The battle is played twice in one
// process; every frame's digest must be the same both times.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/Troop.h"
#include "combat/BulletFactory.h"
#include "combat/BulletObject.h"
#include "combat/Halo.h"
#include "combat/HaloManager.h"
#include "combat/HaloOnUnit.h"
#include "combat/LineBulletObject.h"
#include "tests/battle/PlayerTestSupport.h"

namespace combattest {
namespace {

using namespace HotFix_Common;
using playertest::FindPlayer;
using playertest::HumanSeat;
using playertest::PlaceOp;

struct Seen {
  std::map<int, std::uint64_t> digests;
  std::size_t mostBullets = 0;
  bool lineBullet = false;
  bool splitBullet = false;
  std::size_t mostHalos = 0;
  bool covered = false;  // a unit other than an aura's maker inside an aura
  bool hurt = false;     // a placed unit lost hit points
  std::set<int> units;   // the unit ids that took the field
};

class RangedBattle : public ::testing::Test {
 protected:
  void SetUp() override { playertest::LoadSampleTables(); }
  void TearDown() override { session.Teardown(); }

  static Packet::GameInitPacket setUp() {
    Packet::GameInitPacket s;
    s.set_gametype(Packet::ROOM_SINGLE);
    s.set_randomseed(777);
    s.set_map(1);
    // Slots follow the deck: 1 Crossbowman, 2 Hellcaster, 3 Soul Obelisk;
    // 1 Spear Thrower, 2 War Drum, 3 Bone Catapult.
    *s.add_players() = HumanSeat(1001, 1, {102, 302, 644}, 30);
    *s.add_players() = HumanSeat(1002, 2, {202, 404, 310}, 30);
    return s;
  }

  static FrameScript script() {
    FrameScript script;
    const struct {
      int frame, player, card, slot, x, z;
    } placements[] = {
        {50, 1001, 644, 3, -4, 0}, {50, 1002, 404, 2, 4, 0},   //
        {52, 1001, 102, 1, -3, 1}, {52, 1002, 202, 1, 3, 1},   //
        {54, 1001, 302, 2, -3, -1}, {54, 1002, 310, 3, 4, -1},  //
    };
    for (const auto& p : placements) {
      Packet::SingleFramePacket frame;
      frame.set_frame(p.frame);
      *frame.add_ops() = PlaceOp(p.player, p.card, p.slot, Fix64(p.x), Fix64(p.z));
      script.Add(frame);
    }
    return script;
  }

  Seen play(int frames) {
    BattleSessionOptions options;
    options.serverConfig =
        nlohmann::json::parse(R"({"game_energy_recovery": [4, 4, 3, 4], "game_energy_inited": [20, 20, 20]})");
    options.script = script();
    options.localPlayerId = 1001;
    session.SetUp(setUp(), std::move(options));
    Seen seen;
    session.SetFrameCallback([&] {
      seen.digests[session.Frame()] = session.Digest();
      const auto& bullets = BulletFactory::g_listBullets;
      seen.mostBullets = std::max(seen.mostBullets, bullets.size());
      for (const BulletObject* b : bullets) {
        seen.lineBullet = seen.lineBullet || dynamic_cast<const LineBulletObject*>(b) != nullptr;
        seen.splitBullet = seen.splitBullet || b->Splited();
      }
      const auto& halos = GameData::g_troopManager->haloManager().HaloList();
      seen.mostHalos = std::max(seen.mostHalos, halos.size());
      for (Troop* t : GameData::g_troopManager->listTroops())
        for (Player* p : t->m_listPlayer)
          for (BattleUnitObject* u : p->m_listUnits) {
            seen.units.insert(u->unitId());
            for (const auto& link : u->m_listHalo) seen.covered = seen.covered || link->m_halo->m_maker != u;
            if (u->m_type != CardType::Hero && u->m_fixHp < u->m_fixOrignalHp) seen.hurt = true;
          }
    });
    for (int i = 0; session.Frame() < frames; ++i) {
      session.Step(1.0f / 30.0f);
      if (i > 200000) {
        ADD_FAILURE() << "the battle does not advance";
        break;
      }
    }
    session.SetFrameCallback({});
    session.Teardown();
    return seen;
  }

  BattleSession session;
};

TEST_F(RangedBattle, ShotsAndAurasPlayAlikeTwice) {
  const Seen first = play(600);
  for (int id : {102, 302, 644, 202, 404, 310}) EXPECT_EQ(first.units.count(id), 1u) << id;
  EXPECT_GT(first.mostBullets, 0u);
  EXPECT_TRUE(first.lineBullet);
  EXPECT_TRUE(first.splitBullet);
  EXPECT_GE(first.mostHalos, 2u);
  EXPECT_TRUE(first.covered);
  EXPECT_TRUE(first.hurt);
  const Seen second = play(600);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  EXPECT_EQ(first.digests, second.digests);
}

}  // namespace
}  // namespace combattest
