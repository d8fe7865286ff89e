// The answer order of the counter cards: the comparison's rules, and the
// sort of a list that holds two entries pinned to the front, for which the
// comparison is no strict weak ordering. The sort must give one fixed order
// on every build (this test runs under gcc, clang and the sanitizers).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/defs/CardBase.h"
#include "tests/ai/AICardTestSupport.h"

namespace aitest {
namespace {

class AnswerOrder : public CardBattle {
 public:
  // An entry answering a fresh unit of unitId, with the computer's counter
  // card counterId (3: a card the sample table lacks, made here).
  AIAgainstCard* entry(const char* name, int pin, int counterId, int unitId, int distance) {
    CardData* counter = counterId == 3 ? cardThree() : card(computer, counterId);
    auto* e = GameData::Arena().make<AIAgainstCard>(nullptr, counter, 0, 0, AIPlaceType::MovePlaceOrAIPlace);
    e->setUnit(make(unitId, human, at(static_cast<int>(names.size()), 10)));
    e->m_bFixOnTop = pin;
    e->Distance = Fix64(distance);
    names[e] = name;
    return e;
  }
  CardData* cardThree() {
    const auto base = std::make_shared<const CardBase>(
        Json::parse(R"([3, "Three", 1, 1, 1, 2, 1, "", "", 1, 0, 0, [[1, "[[],[],[]]", "L1"]], ""])"),
        TableWhere::File("test"));
    return GameData::Arena().make<CardData>(90, base, 1, 0);
  }
  std::vector<std::string> order(const std::vector<AIAgainstCard*>& list) {
    std::vector<std::string> out;
    for (AIAgainstCard* e : list) out.push_back(names[e]);
    return out;
  }
  std::map<const AIAgainstCard*, std::string> names;
};

// Unit ranks by their row's m_nAICatalog: 644 has 0x8000 (10), 305 0x10000
// (1), 101 neither (0).
TEST_F(AnswerOrder, TheComparison) {
  AIAgainstCard* front = entry("front", 1, 202, 101, 9);
  AIAgainstCard* front2 = entry("front2", 1, 202, 101, 1);
  AIAgainstCard* back = entry("back", -1, 202, 101, 0);
  AIAgainstCard* three = entry("three", 0, 3, 644, 8);
  AIAgainstCard* near = entry("near", 0, 202, 101, 2);
  AIAgainstCard* near2 = entry("near2", 0, 202, 101, 2);
  AIAgainstCard* far = entry("far", 0, 202, 101, 5);
  AIAgainstCard* tower = entry("tower", 0, 202, 305, 1);
  AIAgainstCard* obelisk = entry("obelisk", 0, 202, 644, 0);
  struct Case {
    AIAgainstCard* self;
    AIAgainstCard* other;
    int expected;
  };
  for (const Case c : {
           Case{front, front2, -1}, Case{front2, front, -1},  // both claim the front
           Case{back, back, 1}, Case{back, front, 1}, Case{near, front, 1}, Case{near, back, -1},
           Case{front, back, -1}, Case{three, near, -1}, Case{near, three, 1}, Case{three, three, 1},
           Case{near, far, -1}, Case{far, near, 1}, Case{near, near2, 0}, Case{far, tower, -1},
           Case{tower, obelisk, -1}, Case{obelisk, far, 1}, Case{three, back, -1}}) {
    EXPECT_EQ(c.self->CompareTo(*c.other), c.expected) << names[c.self] << " vs " << names[c.other];
  }
}

TEST_F(AnswerOrder, TwoFrontPinnedEntriesSortToOneFixedOrder) {
  std::vector<AIAgainstCard*> list = {
      entry("E", 0, 202, 101, 5), entry("A", 1, 202, 101, 9), entry("C", -1, 202, 101, 0),
      entry("G", 0, 202, 305, 1), entry("B", 1, 202, 101, 1), entry("H", 0, 202, 644, 0),
      entry("F", 0, 202, 101, 2), entry("D", 0, 3, 644, 8),   entry("I", 0, 202, 101, 2),
  };
  SortAgainstCards(list);
  // Each entry moves left while it compares below its predecessor: the
  // later front-pinned B passes A, F and I keep their order.
  EXPECT_EQ(order(list), (std::vector<std::string>{"B", "A", "D", "F", "I", "E", "G", "H", "C"}));
  // Sorting the result again moves the front pair once more, and nothing
  // else: no step ever leaves the list.
  SortAgainstCards(list);
  EXPECT_EQ(order(list), (std::vector<std::string>{"A", "B", "D", "F", "I", "E", "G", "H", "C"}));
}

TEST_F(AnswerOrder, EveryEntryPinnedToTheFrontStaysInTheList) {
  std::vector<AIAgainstCard*> list;
  for (int i = 0; i < 40; ++i) list.push_back(entry("x", 1, 202, 101, 40 - i));
  const std::vector<AIAgainstCard*> before = list;
  SortAgainstCards(list);
  ASSERT_EQ(list.size(), before.size());
  // Each new entry passes all before it: the list comes out reversed.
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], before[before.size() - 1 - i]) << i;
  std::vector<AIAgainstCard*> empty;
  SortAgainstCards(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace aitest
