// Level effects: the effect text, copies, concatenation, the diagnostic text,
// and the accumulation over the levels of a card row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/defs/CardBase.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {
namespace {

// Collects the unit-effect values in list order and leaves the ids out, so comparing the result
// checks values and their order only.
std::vector<int> selfValues(const CardLevelEffect& e) {
  std::vector<int> v;
  for (const auto& u : e.m_effectSelf) v.push_back(static_cast<int>(u.m_value));
  return v;
}

// Redirects the global error sink for the lifetime of one object. The lambda holds this, so the
// object has to stay where it was built, and the destructor puts an empty sink back before the
// list it writes to is gone.
class CapturedErrors {
 public:
  CapturedErrors() {
    LogTools::SetErrorSink([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~CapturedErrors() { LogTools::SetErrorSink({}); }
  std::vector<std::string> lines;
};

TEST(CardLevelEffect, ParsesTheThreeParts) {
  const CardLevelEffect e("[[[1,-6000]],[],[]]");
  ASSERT_EQ(e.m_effectSelf.size(), 1u);
  EXPECT_EQ(e.m_effectSelf[0].m_id, 1);
  EXPECT_EQ(e.m_effectSelf[0].m_value, Fix64(-6000));
  EXPECT_TRUE(e.m_effectSkill.empty());
  EXPECT_EQ(e.m_effectMakeUnit, nullptr);  // "[]" is no make-unit effect

  const CardLevelEffect full("[[[17,150],[18,75],[5,150]],[[2,1,22,-3]],[[[2,25]],[],[]]]");
  // Distances (17, 18) are divided by the ratio as they are read; others not.
  EXPECT_EQ(full.m_effectSelf[0].m_value, Fix64(2));
  // 75 / 75 = 1, just as 150 / 75 = 2 for the entry above; id 5 is no distance and keeps its 150.
  EXPECT_EQ(full.m_effectSelf[1].m_value, Fix64(1));
  EXPECT_EQ(full.m_effectSelf[2].m_value, Fix64(150));
  ASSERT_EQ(full.m_effectSkill.size(), 1u);
  EXPECT_EQ(full.m_effectSkill[0], (LevelEffect_Skill(std::string_view("[2,1,22,-3]"))));
  ASSERT_NE(full.m_effectMakeUnit, nullptr);
  EXPECT_EQ(selfValues(*full.m_effectMakeUnit), std::vector<int>{25});
  // A make-unit effect is itself a three-part effect; here its own third part is "[]", which ends
  // the nesting.
  EXPECT_EQ(full.m_effectMakeUnit->m_effectMakeUnit, nullptr);
}

TEST(CardLevelEffect, EmptyTextAndWrongSize) {
  CapturedErrors errors;
  const CardLevelEffect empty("");
  EXPECT_TRUE(empty.m_effectSelf.empty() && empty.m_effectSkill.empty() && !empty.m_effectMakeUnit);
  EXPECT_TRUE(errors.lines.empty());

  // A list of the wrong length is logged and leaves the three parts empty; it does not throw,
  // unlike the malformed entries in BadEntriesFail.
  const CardLevelEffect two("[1,2]");
  EXPECT_TRUE(two.m_effectSelf.empty() && two.m_effectSkill.empty() && !two.m_effectMakeUnit);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"effects.Count != 3"});

  // A make-unit part of another size is no make-unit effect, quietly.
  const CardLevelEffect odd("[[],[],[[],[]]]");
  EXPECT_EQ(odd.m_effectMakeUnit, nullptr);
  // The one line is still that of "[1,2]", since the sink collects over the whole test; the nested
  // list of two added none.
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(CardLevelEffect, NestedPartsMayBeText) {
  // The first and third parts are strings that hold JSON and are parsed in turn, while the second
  // is a plain list; both forms may stand in one effect.
  const CardLevelEffect e(R"(["[[1,5]]", [], "[[[2,9]],[],[]]"])");
  EXPECT_EQ(selfValues(e), std::vector<int>{5});
  ASSERT_NE(e.m_effectMakeUnit, nullptr);
  EXPECT_EQ(selfValues(*e.m_effectMakeUnit), std::vector<int>{9});
}

TEST(CardLevelEffect, BadEntriesFail) {
  EXPECT_THROW(CardLevelEffect("[[[1]],[],[]]"), TableError);         // unit effect too short
  EXPECT_THROW(CardLevelEffect("[[[1,0.5]],[],[]]"), TableError);     // decimal value
  EXPECT_THROW(CardLevelEffect("[[],[[1,2,3]],[]]"), TableError);     // skill effect too short
  EXPECT_THROW(CardLevelEffect("[[[1,5]],[],[]"), TableError);        // truncated
  EXPECT_THROW(CardLevelEffect("{\"a\":1}"), TableError);             // not a list
}

TEST(CardLevelEffect, CopyAlwaysHasAMakeUnitEffect) {
  const CardLevelEffect e("[[[1,5]],[[1,1,1,-2]],[]]");
  const CardLevelEffect copy = CardLevelEffect::Copy(&e);
  EXPECT_EQ(copy.m_effectSelf, e.m_effectSelf);
  EXPECT_EQ(copy.m_effectSkill, e.m_effectSkill);
  ASSERT_NE(copy.m_effectMakeUnit, nullptr);
  EXPECT_TRUE(copy.m_effectMakeUnit->m_effectSelf.empty());
  // Only one empty effect is added: it has no make-unit effect of its own, so copying does not
  // nest further.
  EXPECT_EQ(copy.m_effectMakeUnit->m_effectMakeUnit, nullptr);

  // Copying null gives an empty effect, and this one has no make-unit effect, unlike the copy of a
  // real effect.
  const CardLevelEffect ofNone = CardLevelEffect::Copy(nullptr);
  EXPECT_TRUE(ofNone.m_effectSelf.empty());
  EXPECT_EQ(ofNone.m_effectMakeUnit, nullptr);

  const auto clone = e.Clone();
  EXPECT_EQ(clone->m_effectSelf, e.m_effectSelf);
  EXPECT_NE(clone->m_effectMakeUnit, nullptr);
}

TEST(CardLevelEffect, Concat) {
  const CardLevelEffect a("[[[1,1]],[[1,1,1,1]],[[[2,10]],[],[]]]");
  const CardLevelEffect b("[[[1,2],[1,3]],[[1,1,1,2]],[[[2,20]],[],[]]]");

  // Without a first effect there is no result, even when the second is given; without a second,
  // the result carries the first one's values.
  EXPECT_EQ(CardLevelEffect::Concat(nullptr, &b, 1), nullptr);
  const auto onlyA = CardLevelEffect::Concat(&a, nullptr, 1);
  ASSERT_NE(onlyA, nullptr);
  EXPECT_EQ(selfValues(*onlyA), std::vector<int>{1});

  // The last argument says how many levels down the make-unit effects are joined too. With 1, 10
  // and 20 end up in one list; with 0 the result keeps only the 10 of the first effect.
  const auto deep = CardLevelEffect::Concat(&a, &b, 1);
  EXPECT_EQ(selfValues(*deep), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(deep->m_effectSkill.size(), 2u);
  EXPECT_EQ(deep->m_effectSkill[1].m_value, 2);
  EXPECT_EQ(selfValues(*deep->m_effectMakeUnit), (std::vector<int>{10, 20}));

  const auto flat = CardLevelEffect::Concat(&a, &b, 0);
  EXPECT_EQ(selfValues(*flat), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(selfValues(*flat->m_effectMakeUnit), std::vector<int>{10});

  // The inputs stay as they were.
  EXPECT_EQ(selfValues(a), std::vector<int>{1});
  // The nested effect is checked as well: if the deep result shared it with a, the join would have
  // left {10, 20} here.
  EXPECT_EQ(selfValues(*a.m_effectMakeUnit), std::vector<int>{10});
}

TEST(CardLevelEffect, ToStringText) {
  // A skill effect prints its third and fourth numbers, then its first: [2,1,3,5] becomes [3,5,
  // 2]. The closing null stands for the absent make-unit effect.
  EXPECT_EQ(CardLevelEffect("[[[1,-6000]],[[2,1,3,5]],[]]").ToString(), "self:[1,-6000]skill:[3,5, 2]makeunit:\nnull");
  // 100 / 75 is held in fixed point as 5461 / 4096, which prints as 1.333251953125.
  EXPECT_EQ(CardLevelEffect("[[[17,100],[4,1]],[],[[],[],[]]]").ToString(),
            "self:[17,1.333251953125][4,1]skill:makeunit:\nself:skill:makeunit:\nnull");
}

// A card row whose level entries are listed out of number order.
const char* kCardRow =
    R"([7,"Tester",1,2,1,3,9,"d","s",1,0,0,)"
    R"([[1,"[[[1,10]],[[1,1,1,-1]],[[[2,1]],[],[]]]","one"],)"
    R"( [3,"[[[1,30]],[],[]]","three"],)"
    R"( [2,[[[1,20]],[],[[[2,2]],[],[]]],"two"],)"
    R"( [4,"[[[1,40]],[],[]]","four"]],"vo"])";

TEST(CardLevel, EffectsAccumulateInRowOrder) {
  const CardBase card{std::string_view(kCardRow)};
  ASSERT_EQ(card.m_cardLevelList.size(), 4u);
  // The first entry's effect is its own text.
  const CardLevel* one = card.getLevelEffect(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(selfValues(*one->m_levelEffect), std::vector<int>{10});
  EXPECT_EQ(one->desc(), "one");
  // Row order decides: "3" comes second, so it holds 3 then 1.
  EXPECT_EQ(selfValues(*card.getLevelEffect(3)->m_levelEffect), (std::vector<int>{30, 10}));
  // Each entry puts its own values before everything the entry ahead of it gathered: {20} in front
  // of {30, 10}.
  EXPECT_EQ(selfValues(*card.getLevelEffect(2)->m_levelEffect), (std::vector<int>{20, 30, 10}));
  const CardLevelEffect& four = *card.getLevelEffect(4)->m_levelEffect;
  EXPECT_EQ(selfValues(four), (std::vector<int>{40, 20, 30, 10}));
  // Only the first entry has a skill effect; it reaches the last one through two entries that have
  // none.
  ASSERT_EQ(four.m_effectSkill.size(), 1u);
  // Make-unit effects accumulate one level down as well.
  ASSERT_NE(four.m_effectMakeUnit, nullptr);
  // Entries 3 and 4 have no make-unit effect of their own, yet pass on what came before: {1} goes
  // through 3, entry 2 puts its 2 in front, and 4 keeps {2, 1}.
  EXPECT_EQ(selfValues(*four.m_effectMakeUnit), (std::vector<int>{2, 1}));
  EXPECT_EQ(card.getLevelEffect(0), nullptr);
  EXPECT_EQ(card.getLevelEffect(5), nullptr);
  EXPECT_EQ(card.getLevelEffect(1)->ToString(), "level(1):" + one->m_levelEffect->ToString());
}

}  // namespace
}  // namespace HotFix_Common
