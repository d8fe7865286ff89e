// Halos: membership recomputed only when a halo is flagged, units joining and
// leaving as they move, the end of a halo with its maker, and the links'
// status counters.

#include <gtest/gtest.h>

#include "battle/StateDigest.h"
#include "battle/UnitWidthUtils.h"
#include "combat/Halo.h"
#include "combat/HaloManager.h"
#include "combat/HaloOnUnit.h"
#include "tests/combat/CombatTestSupport.h"

namespace combattest {
namespace {

// Checks halos by what ends up on the units. A test places units, has one of them radiate a halo
// through MakeHalo, and reads each unit's m_listHalo to see who is covered. A new halo covers
// nobody until the halo manager has stepped, because membership is worked out in that step and
// only for a flagged halo. Moving a unit through its setter or changing its owner updates that
// unit at once, without a step. The rules behind the halos are owned by the fixture and live as
// long as the test.
class HaloTest : public CombatBattle {
 protected:
  // An aura like the War Drum's: friends within 260 / 75, effects 10 = 25
  // and 19 = 15, one of its group per unit. Radiated by a footman, so that
  // no aura of the unit's own kind is about.
  Halo* drumHalo(BattleUnitObject* maker) {
    return maker->MakeHalo(rule(maker, {{kCatalog, 3},
                                        {kTarget, 1},
                                        {kTargetDistance, 260},
                                        {kEffects, Json::parse("[[10,25],[19,15]]")},
                                        {kOverlay, 2},
                                        {kOverlayId, 404}}));
  }
  // Steps the halo manager alone for one frame, so between two steps nothing changes but what the
  // test itself does.
  void stepHalos() { manager->haloManager().updateLogic(dt()); }
  // Looks at the unit's own links and compares halos by address, so two halos with equal rules are
  // still told apart.
  static bool covers(const BattleUnitObject* unit, const Halo* halo) {
    for (const auto& link : unit->m_listHalo)
      if (link->m_halo == halo) return true;
    return false;
  }
};

TEST_F(HaloTest, MakerRegistersItsHalo) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  Halo* halo = drumHalo(drum);
  EXPECT_EQ(halo->m_maker, drum);
  EXPECT_EQ(halo->Target(), nullptr);
  // 260 / 75 does not fit a Fix64 exactly, so the expected value is made by the same division and
  // carries the same truncation.
  EXPECT_EQ(halo->m_fixRange, Fix64(260) / Fix64(75));
  // A halo is born flagged, which is why its first step finds members without a call to
  // HaloNeedUpdate.
  EXPECT_TRUE(halo->NeedUpdate());
  EXPECT_EQ(halo->UniqueID(), drum->m_strUniqueId + "-" + std::to_string(halo->buffId()));
  ASSERT_EQ(drum->m_listMakeHalo.size(), 1u);
  EXPECT_EQ(manager->haloManager().HaloList(), std::vector<Halo*>{halo});
}

TEST_F(HaloTest, MembershipChangesOnlyWhenFlagged) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  BattleUnitObject* near = make(unittest::kFootman, p1, at(2, 0));
  BattleUnitObject* far = make(unittest::kFootman, p1, at(10, 0));
  // At distance 1 the enemy is well inside the range of about 3.47, so only its side can keep it
  // out.
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  Halo* halo = drumHalo(drum);
  EXPECT_FALSE(covers(near, halo));  // nothing before the first step
  stepHalos();
  EXPECT_TRUE(covers(near, halo));
  EXPECT_FALSE(covers(far, halo));
  EXPECT_FALSE(covers(enemy, halo));  // a friendly aura
  // The step takes the flag down, and later steps leave the members alone until something raises
  // it again.
  EXPECT_FALSE(halo->NeedUpdate());
  EXPECT_EQ(near->GetAttackRatio(), Fix64(125) / Fix64(100));

  // Positions written past the unit's own setter tell nobody: the halo keeps
  // its members until it is flagged.
  far->m_fixv3LogicPosition = at(1, 1);
  // The two units have now swapped roles: far stands about 1.41 away and near 20, so a recomputed
  // membership would be the exact reverse of the old one.
  near->m_fixv3LogicPosition = at(20, 0);
  stepHalos();
  EXPECT_TRUE(covers(near, halo));
  EXPECT_FALSE(covers(far, halo));

  // Flagging by itself leaves the halo without members; they come back only with the next step.
  manager->HaloNeedUpdate(halo);
  EXPECT_FALSE(covers(near, halo));  // flagging clears the members
  stepHalos();
  EXPECT_FALSE(covers(near, halo));
  EXPECT_TRUE(covers(far, halo));
}

TEST_F(HaloTest, UnitsFollowInAndOutOfRangeAsTheyMove) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  BattleUnitObject* footman = make(unittest::kFootman, p1, at(10, 0));
  Halo* halo = drumHalo(drum);
  stepHalos();
  EXPECT_FALSE(covers(footman, halo));
  footman->SetLogicPosition(at(2, 0), false);
  EXPECT_TRUE(covers(footman, halo));  // at once, through the troop manager
  footman->SetLogicPosition(at(2, 5), false);
  EXPECT_FALSE(covers(footman, halo));
  // The maker moving flags its halo, which re-tests everybody at its step.
  footman->SetLogicPosition(at(8, 0), false);
  // The footman at 8 is out of reach of the old centre but 2 from the new one, so it can join only
  // if the range is measured from the maker's new place.
  drum->SetLogicPosition(at(6, 0), false);
  EXPECT_TRUE(halo->NeedUpdate());
  stepHalos();
  EXPECT_TRUE(covers(footman, halo));
}

TEST_F(HaloTest, OwnerChangeMovesTheUnitOutOfAFriendlyAura) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  BattleUnitObject* footman = make(unittest::kFootman, p1, at(2, 0));
  Halo* halo = drumHalo(drum);
  stepHalos();
  ASSERT_TRUE(covers(footman, halo));
  // No step follows, so the change of owner must itself drop the link.
  footman->SetPlayer(p2, false, false);
  EXPECT_FALSE(covers(footman, halo));
}

TEST_F(HaloTest, DeadMakersHaloLeavesEveryUnitAndTheManagerInOneStep) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  BattleUnitObject* a = make(unittest::kFootman, p1, at(1, 0));
  BattleUnitObject* b = make(unittest::kFootman, p1, at(0, 2));
  Halo* halo = drumHalo(drum);
  stepHalos();
  ASSERT_TRUE(covers(a, halo) && covers(b, halo));
  drum->m_bKilled = true;
  stepHalos();
  EXPECT_FALSE(covers(a, halo));
  EXPECT_FALSE(covers(b, halo));
  // The halo is still read after it has left the manager's list, so leaving that list must not
  // free it.
  EXPECT_TRUE(halo->isEnd());
  EXPECT_TRUE(manager->haloManager().HaloList().empty());
  // Losing the link also takes back the 25 percent: the ratio returns from 1.25 to 1.
  EXPECT_EQ(a->GetAttackRatio(), Fix64::One);
}

TEST_F(HaloTest, ArmourZeroNeverJoins) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  BattleUnitObject* crate = make(unittest::kCrate, p1, at(1, 0));
  Halo* halo = drumHalo(drum);
  // The test means something only while the crate's row has armour 0, so that is asserted first.
  ASSERT_EQ(crate->m_unitBase->m_unitArmor, 0);
  EXPECT_FALSE(halo->checkUnitInRange(crate));
  stepHalos();
  EXPECT_FALSE(covers(crate, halo));
}

TEST_F(HaloTest, RangeCountsTheUnitsScaledWidth) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  // 225 / 75 is exactly 3, so the centre distance of 3.5 lies outside and only the width can bring
  // the unit in.
  Halo* halo = caster->MakeHalo(rule(caster, {{kCatalog, 3}, {kTarget, 1}, {kTargetDistance, 225}}));
  ASSERT_EQ(halo->m_fixRange, Fix64(3));
  const FixVector3 pos(Fix64(3.5f), Fix64::Zero, Fix64::Zero);
  BattleUnitObject* unit = make(unittest::kStoneGiant, p1, pos);
  const UnitBase& row = *unit->m_unitBase;
  // 3.5 away, less a scaled width of at least 0.5.
  ASSERT_LE(UnitWidthUtils::EdgeDistance(FixVector3::Zero, pos, row.m_unitWidth, row.m_unitType), Fix64(3));
  EXPECT_TRUE(halo->checkUnitInRange(unit));
  unit->m_fixv3LogicPosition = at(5, 0);
  // checkUnitInRange measures afresh on each call, so writing the position field is enough here.
  // At 5 the unit is out as long as its scaled width stays below 2.
  EXPECT_FALSE(halo->checkUnitInRange(unit));
}

TEST_F(HaloTest, LinkRaisesItsStatusOnceAndRemovingTwiceLowersOnce) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* unit = make(unittest::kFootman, p1, at(1, 0));
  BattleUnitObject* other = make(unittest::kFootman, p1, at(30, 0));
  Halo* halo = caster->MakeHalo(
      rule(caster, {{kCatalog, 3}, {kTarget, 1}, {kTargetDistance, 300}, {kEffects, Json::parse("[[99,4]]")}}));
  stepHalos();
  // The 4 in the effect is no amount: one link raises the counter by 1.
  EXPECT_EQ(unit->statusCount(Status::Invincible), 1);
  unit->AddHalo(halo);  // already linked: nothing
  EXPECT_EQ(unit->m_listHalo.size(), 1u);
  EXPECT_EQ(unit->statusCount(Status::Invincible), 1);
  unit->RemoveHalo(halo);
  EXPECT_EQ(unit->statusCount(Status::Invincible), 0);
  // The second removal finds no link and must change nothing, or the counter would fall to -1.
  unit->RemoveHalo(halo);
  EXPECT_EQ(unit->statusCount(Status::Invincible), 0);
  // A unit that never held the halo loses nothing it has from elsewhere.
  other->setStatus(Status::Invincible, 1);
  // This unit stands at 30, far beyond the range of 300 / 75 = 4, and its count of 1 was set by
  // hand. Lowering it without a link would end an invincibility the halo never gave.
  other->RemoveHalo(halo);
  other->RemoveHalo(nullptr);
  EXPECT_EQ(other->statusCount(Status::Invincible), 1);
}

TEST_F(HaloTest, OneHaloOfAGroupUnlessItStacks) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* unit = make(unittest::kFootman, p1, at(1, 0));
  auto halo = [&](int overlay, int overlayId) {
    return caster->MakeHalo(rule(caster, {{kCatalog, 3},
                                          {kTarget, 1},
                                          {kTargetDistance, 300},
                                          {kOverlay, overlay},
                                          {kOverlayId, overlayId},
                                          {kEffects, Json::parse("[[10,10]]")}}));
  };
  Halo* first = halo(2, 5);
  Halo* sameGroup = halo(2, 5);
  Halo* stacking = halo(1, 5);
  Halo* ungrouped = halo(2, 0);
  // Added by hand and without a step, so the order is fixed and first is the one that takes group
  // 5.
  for (Halo* h : {first, sameGroup, stacking, ungrouped}) unit->AddHalo(h);
  EXPECT_TRUE(covers(unit, first));
  EXPECT_FALSE(covers(unit, sameGroup));
  // Overlay 1 joins although group 5 is already held; the next one joins because group 0 is no
  // group.
  EXPECT_TRUE(covers(unit, stacking));
  EXPECT_TRUE(covers(unit, ungrouped));
}

TEST_F(HaloTest, ManagerDropsTheFirstOccurrence) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  Halo* a = drumHalo(drum);
  Halo* b = drumHalo(drum);
  HaloManager& halos = manager->haloManager();
  // MakeHalo has already listed both, so this makes the list a, b, a. Taking out the first a
  // leaves b, a; taking out the last would leave a, b.
  halos.addHalo(a);
  halos.removeHalo(a);
  EXPECT_EQ(halos.HaloList(), (std::vector<Halo*>{b, a}));
}

TEST_F(HaloTest, DigestSeesHalosAndTheirMembers) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  make(unittest::kFootman, p1, at(1, 0));
  const std::uint64_t none = StateDigest::Compute();
  drumHalo(drum);
  const std::uint64_t made = StateDigest::Compute();
  EXPECT_NE(made, none);
  // Nobody has moved since the last digest, so the difference comes from the step, which links the
  // second footman.
  stepHalos();
  EXPECT_NE(StateDigest::Compute(), made);
}

TEST_F(HaloTest, NewBattleStartsWithoutHalos) {
  BattleUnitObject* drum = make(unittest::kFootman, p1);
  drumHalo(drum);
  // Only the manager is read after this; the unit and halo pointers belong to the cleared battle.
  manager->Clear();
  EXPECT_TRUE(manager->haloManager().HaloList().empty());
}

}  // namespace
}  // namespace combattest
