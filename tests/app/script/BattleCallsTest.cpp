// The host calls the sample screens set a battle up with: the bundled rooms
// read by name, the local seat, the seats made computer players as the
// runner makes them, and what they do with names and set-ups that are not
// good (no file is read outside the rooms, one line each, nothing made).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NativeCalls.g.h"
#include "battle/ComputerSeat.h"
#include "battle/ports/SimpleLoader.h"
#include "net/wire/Json.h"

namespace {

class BattleCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource root is shared by the whole process; it is kept here and put back in TearDown
    // so that other tests find it unchanged.
    m_before = HotFix_Common::SimpleLoader::ResourceRoot();
    HotFix_Common::SimpleLoader::SetResourceRoot(OSTRELLE_SOURCE_DIR "/data");
  }
  void TearDown() override { HotFix_Common::SimpleLoader::SetResourceRoot(m_before); }

  // A text that does not parse fails the test but still gives an empty packet, so the caller's
  // loops run over no players instead of touching a missing value.
  static Packet::GameInitPacket read(const std::string& json) {
    auto packet = Packet::FromJson<Packet::GameInitPacket>(json);
    EXPECT_TRUE(packet);
    return packet ? std::move(packet).value() : Packet::GameInitPacket{};
  }

 private:
  std::filesystem::path m_before;
};

using namespace app::native;

TEST_F(BattleCalls, ABundledRoomIsReadAndItsSeatsBecomeComputersButTheOneKept) {
  const std::string setUp = BattleRooms::SetUp("3v3");
  ASSERT_FALSE(setUp.empty());
  ASSERT_EQ(read(setUp).players_size(), 6);
  const int local = BattleRooms::LocalSeat(setUp);
  EXPECT_EQ(local, read(setUp).players(0).playerid()) << "no seat is a computer yet: the first";
  EXPECT_FALSE(BattleRooms::MapInfo("3v3treasure").empty());

  // No player in the room has the id 0, so keeping 0 keeps nobody and every seat must become a
  // computer's.
  const auto all = read(BattleRooms::WithComputers(setUp, 0));
  for (const auto& seat : all.players()) EXPECT_TRUE(HotFix_Common::IsComputerSeat(seat)) << seat.playerid();
  EXPECT_EQ(all.randomseed(), read(setUp).randomseed()) << "the rest of the set-up stays";

  const auto kept = read(BattleRooms::WithComputers(setUp, local));
  // Checks both directions at once: the kept seat must not be a computer, and each other one must
  // be.
  for (const auto& seat : kept.players())
    EXPECT_EQ(HotFix_Common::IsComputerSeat(seat), seat.playerid() != local) << seat.playerid();
  EXPECT_EQ(BattleRooms::LocalSeat(Packet::ToJson(kept)), local) << "the seat a person plays";
}

TEST_F(BattleCalls, NamesAndSetUpsThatAreNotGoodGiveNothingAndOneLineEach) {
  // Besides an unknown and an empty name, the list has paths that climb out of the rooms, an
  // absolute one, and one that starts with a good room name before it climbs.
  for (const char* room : {"nosuch", "../config/server", "/etc/passwd", "", "3v3/../../config/server"}) {
    SCOPED_TRACE(room);
    testing::internal::CaptureStderr();
    EXPECT_EQ(BattleRooms::SetUp(room), "");
    EXPECT_EQ(BattleRooms::MapInfo(room), "");
    const std::string err = testing::internal::GetCapturedStderr();
    // Two lines, one from SetUp and one from MapInfo.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_TRUE(err.starts_with("SimpleLoader: ")) << err;
  }
  // Empty text, JSON cut short, an array where an object belongs, and players of the wrong type:
  // the last two are valid JSON but not a set-up.
  for (const char* setUp : {"", "{", "[1, 2]", "{\"players\": 7}"}) {
    SCOPED_TRACE(setUp);
    testing::internal::CaptureStderr();
    EXPECT_EQ(BattleRooms::LocalSeat(setUp), 0);
    EXPECT_EQ(BattleRooms::WithComputers(setUp, 0), "");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(err.starts_with("BattleRooms.LocalSeat: the set-up does not read: ")) << err;
    // The newline in the search text shows that the second message starts a line of its own after
    // the first.
    EXPECT_NE(err.find("\nBattleRooms.WithComputers: the set-up does not read: "), std::string::npos) << err;
  }
  // This one does read, yet the answer is the same 0 as for a broken set-up; the value alone does
  // not tell the two apart.
  EXPECT_EQ(BattleRooms::LocalSeat("{}"), 0) << "no seat";
}

}  // namespace
