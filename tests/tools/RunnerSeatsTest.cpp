// The runner's changes to a set-up: computer players in the person seats
// (with the settings the determinism check gives its computers), the first
// seats kept, the seed replaced; what cannot be done is refused.

#include <gtest/gtest.h>

#include "tools/battle_runner/RunnerSeats.h"

namespace HotFix_Common {
namespace {

Packet::GameInitPacket threeAgainstThree() {
  Packet::GameInitPacket setUp;
  for (int i = 0; i < 6; ++i) {
    Packet::PlayerPacket* seat = setUp.add_players();
    seat->set_playerid(1001 + i);
    seat->set_team(i % 2 + 1);
  }
  // A computer seat of the set-up's own keeps its settings.
  setUp.mutable_players(3)->set_aiopen(1);
  setUp.mutable_players(3)->set_aitype(4);
  setUp.set_randomseed(99);
  return setUp;
}

TEST(RunnerSeats, PersonSeatsBecomeComputersWithTheBundledSettings) {
  Packet::GameInitPacket setUp = threeAgainstThree();
  ApplySeatChanges(setUp, SeatChanges{true, std::nullopt, std::nullopt});
  ASSERT_EQ(setUp.players_size(), 6);
  for (int i = 0; i < 6; ++i) {
    const Packet::PlayerPacket& seat = setUp.players(i);
    EXPECT_EQ(seat.aiopen(), 1) << i;
    if (i == 3) {
      EXPECT_EQ(seat.aitype(), 4);
      EXPECT_EQ(seat.aienergyremain(), "");
      continue;
    }
    EXPECT_EQ(seat.aitime(), 2) << i;
    EXPECT_EQ(seat.aitype(), 1) << i;
    EXPECT_EQ(seat.aienergyremain(), "0 2 4") << i;
    EXPECT_EQ(seat.aireload(), 1) << i;
  }
  EXPECT_EQ(setUp.randomseed(), 99);
}

TEST(RunnerSeats, TheLocalPersonKeepsTheFirstPersonSeatAndComputersTakeTheRest) {
  // The first seat a computer already: the person's seat is the first person seat.
  Packet::GameInitPacket setUp = threeAgainstThree();
  setUp.mutable_players(0)->set_aiopen(1);
  SeatChanges changes{true, std::nullopt, std::nullopt};
  changes.keepFirstPerson = true;
  ApplySeatChanges(setUp, changes);
  ASSERT_EQ(setUp.players_size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(setUp.players(i).aiopen(), i == 1 ? 0 : 1) << i;
  EXPECT_EQ(setUp.players(2).aitype(), 1) << "a later person seat got the bundled computer settings";
}

TEST(RunnerSeats, TheFirstSeatsAndTheSeed) {
  Packet::GameInitPacket setUp = threeAgainstThree();
  ApplySeatChanges(setUp, SeatChanges{false, 4, -7});
  ASSERT_EQ(setUp.players_size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(setUp.players(i).playerid(), 1001 + i);
  EXPECT_EQ(setUp.players(0).aiopen(), 0) << "persons stay persons without computers";
  EXPECT_EQ(setUp.randomseed(), -7);
  // Every seat is a seat count too.
  Packet::GameInitPacket all = threeAgainstThree();
  ApplySeatChanges(all, SeatChanges{false, 6, std::nullopt});
  EXPECT_EQ(all.players_size(), 6);
}

TEST(RunnerSeats, SeatCountsThatCannotBeAreRefusedAndChangeNothing) {
  struct Case {
    int seats;
    const char* says;
  };
  const Case cases[] = {{7, "--seats 7: the set-up has 6 seats"}, {1, "--seats 1: the first seats are all of one team"}};
  for (const Case& c : cases) {
    Packet::GameInitPacket setUp = threeAgainstThree();
    try {
      ApplySeatChanges(setUp, SeatChanges{true, c.seats, 5});
      ADD_FAILURE() << "accepted --seats " << c.seats;
    } catch (const SeatCountError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
    EXPECT_EQ(setUp.players_size(), 6) << c.seats;
    EXPECT_EQ(setUp.randomseed(), 99) << c.seats;
    EXPECT_EQ(setUp.players(0).aiopen(), 0) << c.seats;
  }
  // A set-up of one team (an adventure with one seat) keeps its one seat.
  Packet::GameInitPacket one;
  one.add_players()->set_team(1);
  ApplySeatChanges(one, SeatChanges{false, 1, std::nullopt});
  EXPECT_EQ(one.players_size(), 1);
}

}  // namespace
}  // namespace HotFix_Common
