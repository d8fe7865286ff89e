// Writes the seed corpora of the wire fuzz targets: a few small, valid
// messages of each kind the targets read. Usage: wire_corpus_gen <corpus dir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"
#include "net/wire/Json.h"
#include "net/wire/MessageOps.h"
#include "net/wire/TcpFrame.h"

namespace {

namespace fs = std::filesystem;

// Makes missing parent directories and replaces a file of the same name, so the tool can run again
// over an existing corpus. Binary mode keeps a byte 0x0A from being widened to a line ending on
// platforms that translate it.
void Write(const fs::path& dir, const std::string& name, const Packet::Bytes& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Goes through the byte overload, so text lands in the file exactly as built, with no newline
// translation and no terminating zero.
void Write(const fs::path& dir, const std::string& name, const std::string& text) {
  Write(dir, name, Packet::Bytes(text.begin(), text.end()));
}

// Derives the fields from the id so that two players differ: id 1 gets race 2 and id 2 gets race
// 3. Each player holds cards 1001, 1002 and 1003 at levels 1, 2 and 3.
Packet::PlayerPacket Player(int id, int team, bool computer) {
  Packet::PlayerPacket p;
  p.set_playerid(id);
  p.set_nickname("player" + std::to_string(id));
  p.set_team(team);
  p.set_race(1 + id % 3);
  p.set_aiopen(computer ? 1 : 0);
  p.set_energyfreq(1000);
  p.set_unit_effects("[[1,5],[2,10]]");
  for (int c = 0; c < 3; ++c) {
    auto* card = p.add_cards();
    card->set_cardid(1001 + c);
    card->set_level(1 + c);
  }
  return p;
}

// The battle set-up shared by the datagram seed and both generated JSON seeds; a change here
// changes all three.
Packet::GameInitPacket Init() {
  Packet::GameInitPacket init;
  *init.add_players() = Player(1, 1, false);
  *init.add_players() = Player(2, 2, true);
  init.set_gametype(Packet::ROOM_SINGLE);
  // This is 2^53 + 1, the first whole number a double cannot hold; a reader that went through
  // double would give back an even neighbour.
  init.set_randomseed(9007199254740993LL);
  // The explicit length makes this a two-byte value whatever the bytes are; without it the string
  // would end at the first zero byte if one were added.
  init.set_buildings(std::string("\x01\x03", 2));
  init.set_map(2);
  init.set_currentframe(10);
  return init;
}

// One frame with two kinds of operation, a move by player 1 and a card placed by player 2, both
// with a negative and a positive coordinate.
Packet::SingleFramePacket Frame(int number) {
  Packet::SingleFramePacket f;
  f.set_frame(number);
  auto* move = f.add_ops();
  move->set_playerid(1);
  move->set_x(-50);
  move->set_y(100);
  // Follows the frame number, so Frame(46) and Frame(47) differ inside the operation as well as in
  // their own number.
  move->set_packetid(number);
  auto* place = f.add_ops();
  place->set_playerid(2);
  place->set_cardid(1002);
  place->set_placecardx(-40960);
  place->set_placecardy(81920);
  place->set_slotid(2);
  return f;
}

// Used in three places: the datagram to the client, the datagram to the server and the replay
// JSON. Its game id is the 258 that Up also passes.
Packet::GameResultPacket Result() {
  Packet::GameResultPacket r;
  r.set_gameid(258);
  r.set_playerid(1);
  r.set_frame(900);
  r.set_score(120);
  r.set_playerdata("{\"kills\":3}");
  auto* s = r.add_scores();
  s->set_playerid(1);
  s->set_win(1);
  s->set_killtimes(3);
  s->set_score(120);
  return r;
}

// A null message stands for an opcode sent without a body and picks the two-argument Wrap. Both
// results are unwrapped without an ok() test, so a caller must pass an opcode and message type
// that go together in this direction.
void Down(const fs::path& dir, const std::string& name, Packet::OpCode op, const google::protobuf::Message* m) {
  auto packet = m ? Packet::Wrap(Packet::Direction::ToClient, op, *m) : Packet::Wrap(Packet::Direction::ToClient, op);
  Write(dir, name, Packet::EncodeDatagramFromServer(packet.value()).value());
}

// Takes the message by reference, since each upward seed has a body. The fixed 258 must stay equal
// to the game id set inside the messages if the two are to agree.
void Up(const fs::path& dir, const std::string& name, Packet::OpCode op, const google::protobuf::Message& m) {
  auto packet = Packet::Wrap(Packet::Direction::ToServer, op, m);
  Write(dir, name, Packet::EncodeDatagramToServer(258, packet.value()).value());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wire_corpus_gen <corpus dir>\n";
    return 2;
  }
  const fs::path root = argv[1];

  // Seeds are grouped in one subdirectory per fuzz target, named after the target.
  const fs::path datagram = root / "fuzz_wire_datagram";
  Packet::GamePacket frames;
  frames.set_ackpacketid(4);
  frames.set_heartid(9);
  // The three stamps rise by 40 and then by 10, in the order sent, received, sent back, and each
  // needs more than 32 bits.
  frames.set_clientsendstamp(1767225600000LL);
  frames.set_serverrecvstamp(1767225600040LL);
  frames.set_serversendstamp(1767225600050LL);
  *frames.add_frames() = Frame(46);
  *frames.add_frames() = Frame(47);
  Down(datagram, "down-game.bin", Packet::GAME, &frames);
  // Kept in a variable because Down takes a pointer and the JSON seeds further down start from the
  // same set-up.
  const Packet::GameInitPacket init = Init();
  Down(datagram, "down-game-init.bin", Packet::GAME_INIT, &init);
  Packet::PlayerInitProgressPacket progress;
  // Gives player 1 a progress of 50 and player 2 a progress of 100, a partial and a full value.
  for (int id = 1; id <= 2; ++id) {
    auto* p = progress.add_players();
    p->set_gameid(258);
    p->set_playerid(id);
    p->set_progress(50 * id);
  }
  Down(datagram, "down-init-progress.bin", Packet::GAME_INIT_PROGRESS, &progress);
  Down(datagram, "down-game-start.bin", Packet::GAME_START, nullptr);
  const Packet::GameResultPacket result = Result();
  Down(datagram, "down-game-result.bin", Packet::GAME_RESULT, &result);
  Packet::GamePacketToServer heartbeat;
  heartbeat.set_gameid(258);
  heartbeat.set_playerid(1);
  heartbeat.set_currentframe(47);
  heartbeat.set_heartid(10);
  heartbeat.set_clientsendstamp(1767225600100LL);
  // Packet ids 5 to 7 follow the 4 acknowledged in the downward seed; the status is a single bit
  // that moves with the id: 32, 64, 128.
  for (int i = 5; i <= 7; ++i) {
    auto* op = heartbeat.add_ops();
    op->set_packetid(i);
    op->set_x(-70);
    op->set_y(70);
    op->set_status(1 << i);
  }
  // Index 2 is the third operation, packet id 7. Operations 5 and 6 stay plain moves, while this
  // one carries a move, a card and a command together.
  heartbeat.mutable_ops(2)->set_cardid(1003);
  heartbeat.mutable_ops(2)->set_placecardx(-12288);
  heartbeat.mutable_ops(2)->set_command(Packet::Surrender);
  Up(datagram, "up-game.bin", Packet::GAME, heartbeat);
  Packet::GameEnterPacket enter;
  enter.set_gameid(258);
  enter.set_playerid(1);
  Up(datagram, "up-game-prepared.bin", Packet::GAME_PREPARED, enter);
  Up(datagram, "up-game-result.bin", Packet::GAME_RESULT, result);

  // TCP: two bytes of chunking controls (seed, limit selector), then frames.
  const fs::path tcp = root / "fuzz_wire_tcp_stream";
  Packet::HallPacket hall;
  hall.set_command(Packet::START_MATCH);
  hall.set_roomid(77);
  Packet::RoomPacket room;
  room.set_command(Packet::ENTER);
  room.set_roomid(77);
  room.set_roomtype(Packet::ROOM_3V3);
  room.set_ownerid(1);
  *room.add_players() = Player(1, 1, false);
  room.set_appversion(3);
  Packet::GameMatchedPacket matched;
  matched.set_gameid(258);
  matched.set_ip("127.0.0.1");
  matched.set_port(9001);
  *matched.add_players() = Player(1, 1, false);
  Packet::Bytes stream{0x05, 0x00};
  for (const auto& packet : {Packet::WrapUnchecked(Packet::HALL, hall), Packet::WrapUnchecked(Packet::ROOM, room),
                             Packet::WrapUnchecked(Packet::GAME_MATCHED, matched)}) {
    // Frames are appended back to back with nothing between them, so a chunk can end inside a
    // frame, on a border or beyond it.
    const Packet::Bytes frame = Packet::EncodeTcpFrame(packet).value();
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  Write(tcp, "hall-room-matched.bin", stream);
  Packet::Bytes small{0x80, 0x40};  // limit 64: the room frame is too long
  // Skips the two control bytes at the head of the first stream, so that its frames follow the new
  // pair directly. Copying from begin() would leave the old controls to be read as frame data.
  small.insert(small.end(), stream.begin() + 2, stream.end());
  Write(tcp, "small-limit.bin", small);
  Write(tcp, "empty-frame.bin", Packet::Bytes{0x11, 0x00, 4, 0, 0, 0, 6, 0, 0, 0, 0x08, 0x06});

  const fs::path json = root / "fuzz_wire_json";
  Write(json, "init.json", Packet::ToJson(init));
  // A copy, so that the additions below do not reach the set-up written above.
  Packet::GameInitPacket replay = init;
  *replay.add_frames() = Frame(46);
  *replay.add_gameresult() = Result();
  replay.set_gameuniqueid(123456789012345LL);
  Write(json, "replay.json", Packet::ToJson(replay));
  // Not made by ToJson, so it brings its own spacing and line breaks and leaves most fields out.
  // Its randomseed is 2^54 + 1, a bare number that a double would round.
  Write(json, "hand-written.json",
        std::string("{\n  \"gameType\": \"ROOM_2V2\",\n  \"randomseed\": 18014398509481985,\n  \"map\": 1,\n"
                    "  \"players\": [ { \"playerId\": 1, \"team\": 1, \"unit_effects\": \"W10=\" },\n"
                    "               { \"playerId\": 2, \"team\": 2, \"aiOpen\": 1 } ]\n}\n"));
  std::cout << "wrote seeds under " << root << "\n";
  return 0;
}
