#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/wire/MessageOps.h"
#include "net/wire/TcpFrame.h"
#include "net/wire/TcpFrameSplitter.h"

namespace {

using Packet::Bytes;
using Packet::ByteView;
using Packet::TcpFrameSplitter;
using Packet::WireErrorCode;

// Feeds `stream` in the given chunk sizes (cycled) and collects the messages.
struct Collector {
  TcpFrameSplitter splitter;
  std::vector<Bytes> messages;
  std::vector<std::size_t> deliveredAfterChunk;  // messages count after each chunk

  explicit Collector(std::size_t limit = Packet::kMaxTcpFrameSize) : splitter(limit) {}

  Packet::Result<void> feed(ByteView bytes) {
    auto r = splitter.Feed(bytes, [this](ByteView m) { messages.emplace_back(m.begin(), m.end()); });
    deliveredAfterChunk.push_back(messages.size());
    return r;
  }
  void feedInChunks(const Bytes& stream, const std::vector<std::size_t>& sizes) {
    std::size_t pos = 0;
    for (std::size_t i = 0; pos < stream.size(); ++i) {
      const std::size_t n = std::min(sizes[i % sizes.size()], stream.size() - pos);
      ASSERT_TRUE(feed(ByteView(stream).subspan(pos, n)).ok());
      pos += n;
    }
  }
};

Bytes Frame(const Bytes& message) {
  const auto length = static_cast<std::uint32_t>(message.size() + 4);
  Bytes f(length);
  for (std::size_t i = 0; i < 4; ++i) f[i] = static_cast<std::uint8_t>(length >> (8 * i));
  std::copy(message.begin(), message.end(), f.begin() + 4);
  return f;
}

TEST(WireTcpFrame, LengthCountsItself) {
  Packet::HallPacket hall;
  hall.set_command(Packet::START_MATCH);
  hall.set_roomid(123456);  // 08 01 10 C0 C4 07 -> 6 bytes
  Packet::NetPacket packet;
  packet.set_opcode(Packet::HALL);
  hall.SerializeToString(packet.mutable_opdata());  // 08 01 12 06 ... -> 10 bytes
  auto frame = Packet::EncodeTcpFrame(packet);
  ASSERT_TRUE(frame.ok());
  const Bytes expected{14, 0, 0, 0, 0x08, 0x01, 0x12, 0x06, 0x08, 0x01, 0x10, 0xC0, 0xC4, 0x07};
  EXPECT_EQ(frame.value(), expected);

  Collector c;
  ASSERT_TRUE(c.feed(ByteView(frame.value())).ok());
  ASSERT_EQ(c.messages.size(), 1u);
  auto back = Packet::DecodeTcpMessage(ByteView(c.messages[0]));
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(Packet::Equals(back.value(), packet));
}

TEST(WireTcpFrame, TooLargeToFrame) {
  Packet::NetPacket packet;
  packet.set_opdata(std::string(Packet::kMaxTcpFrameSize, 'x'));
  auto r = Packet::EncodeTcpFrame(packet);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, WireErrorCode::MessageTooLarge);
}

std::vector<Bytes> SomeMessages() {
  std::vector<Bytes> messages;
  messages.push_back({});  // a frame of just its prefix: an empty NetPacket
  for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 100u, 1020u, 1021u, 2996u, 5000u}) {
    Bytes m(size);
    for (std::size_t i = 0; i < size; ++i) m[i] = static_cast<std::uint8_t>(i * 7 + size);
    messages.push_back(m);
  }
  return messages;
}

Bytes Stream(const std::vector<Bytes>& messages) {
  Bytes s;
  for (const auto& m : messages) {
    const Bytes f = Frame(m);
    s.insert(s.end(), f.begin(), f.end());
  }
  return s;
}

TEST(WireTcpFrame, SplitterGivesTheSameFramesWhateverTheChunks) {
  const auto messages = SomeMessages();
  const Bytes stream = Stream(messages);
  const std::vector<std::vector<std::size_t>> chunkings = {
      {stream.size()}, {1}, {2}, {3}, {4}, {5}, {1024}, {2, 1022}, {7, 1, 300, 4}};
  for (const auto& sizes : chunkings) {
    Collector c;
    c.feedInChunks(stream, sizes);
    EXPECT_EQ(c.messages, messages) << "first chunk " << sizes[0];
    EXPECT_EQ(c.splitter.PendingBytes(), 0u);
  }
  std::mt19937 rng(42);
  for (int run = 0; run < 50; ++run) {
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 64; ++i) sizes.push_back(1 + rng() % 700);
    Collector c;
    c.feedInChunks(stream, sizes);
    EXPECT_EQ(c.messages, messages) << "run " << run;
  }
}

TEST(WireTcpFrame, DeliveryHappensOnTheReadThatCompletesTheFrame) {
  const Bytes a = Frame({1, 2, 3, 4, 5, 6});
  const Bytes b = Frame({9, 9});
  // Two whole frames in one read: both, in order, from that read.
  Bytes both = a;
  both.insert(both.end(), b.begin(), b.end());
  Collector two;
  ASSERT_TRUE(two.feed(ByteView(both)).ok());
  EXPECT_EQ(two.messages, (std::vector<Bytes>{{1, 2, 3, 4, 5, 6}, {9, 9}}));

  // 2 bytes of prefix, then the rest: nothing until the rest.
  Collector split;
  ASSERT_TRUE(split.feed(ByteView(a).first(2)).ok());
  EXPECT_EQ(split.splitter.PendingBytes(), 2u);
  ASSERT_TRUE(split.feed(ByteView(a).subspan(2)).ok());
  EXPECT_EQ(split.deliveredAfterChunk, (std::vector<std::size_t>{0, 1}));

  // The last 2 bytes of the message in a read of their own.
  Collector tail;
  ASSERT_TRUE(tail.feed(ByteView(a).first(a.size() - 2)).ok());
  ASSERT_TRUE(tail.feed(ByteView(a).last(2)).ok());
  EXPECT_EQ(tail.deliveredAfterChunk, (std::vector<std::size_t>{0, 1}));

  // A 3000-byte frame over 1024-byte reads: one message of 2996 bytes.
  Bytes big(2996, 0xAB);
  const Bytes bigFrame = Frame(big);
  Collector reads;
  reads.feedInChunks(bigFrame, {1024});
  EXPECT_EQ(reads.deliveredAfterChunk, (std::vector<std::size_t>{0, 0, 1}));
  ASSERT_EQ(reads.messages.size(), 1u);
  EXPECT_EQ(reads.messages[0].size(), 2996u);
}

TEST(WireTcpFrame, BadLengthsStopTheStream) {
  const struct {
    Bytes prefix;
    WireErrorCode code;
  } cases[] = {
      {{0, 0, 0, 0}, WireErrorCode::FrameLengthTooSmall},
      {{3, 0, 0, 0}, WireErrorCode::FrameLengthTooSmall},
      {{65, 0, 0, 0}, WireErrorCode::FrameLengthTooLarge},  // limit 64 below
      {{0xFF, 0xFF, 0xFF, 0xFF}, WireErrorCode::FrameLengthTooLarge},
      {{0, 0, 0, 0x80}, WireErrorCode::FrameLengthTooLarge},
  };
  for (const auto& c : cases) {
    Collector col(64);
    // A good frame first: delivered; then the bad length.
    Bytes stream = Frame({1});
    stream.insert(stream.end(), c.prefix.begin(), c.prefix.end());
    stream.insert(stream.end(), {5, 5, 5, 5, 5, 5});
    auto r = col.feed(ByteView(stream));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, c.code);
    EXPECT_EQ(col.messages.size(), 1u);
    EXPECT_TRUE(col.splitter.Failed());
    EXPECT_EQ(col.splitter.PendingBytes(), 0u);
    // Sticky until Reset, whatever comes next.
    const Bytes good = Frame({2});
    EXPECT_FALSE(col.feed(ByteView(good)).ok());
    EXPECT_EQ(col.messages.size(), 1u);
    col.splitter.Reset();
    ASSERT_TRUE(col.feed(ByteView(good)).ok());
    EXPECT_EQ(col.messages.back(), Bytes{2});
  }
  // The limit itself is allowed.
  Collector atLimit(64);
  ASSERT_TRUE(atLimit.feed(ByteView(Frame(Bytes(60, 1)))).ok());
  EXPECT_EQ(atLimit.messages.size(), 1u);
}

TEST(WireTcpFrame, AHugeLengthHoldsOnlyWhatArrived) {
  // A length at the default limit with only 10 bytes behind it.
  const auto length = static_cast<std::uint32_t>(Packet::kMaxTcpFrameSize);
  const Bytes start{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
                    1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Collector c;
  ASSERT_TRUE(c.feed(ByteView(start)).ok());
  EXPECT_EQ(c.splitter.PendingBytes(), 14u);
  EXPECT_TRUE(c.messages.empty());
}

TEST(WireTcpFrame, ResetDropsAPartialFrame) {
  const Bytes a = Frame({1, 2, 3, 4, 5, 6});
  Collector c;
  ASSERT_TRUE(c.feed(ByteView(a).first(7)).ok());
  c.splitter.Reset();  // the connection was replaced
  EXPECT_EQ(c.splitter.PendingBytes(), 0u);
  const Bytes b = Frame({7});
  ASSERT_TRUE(c.feed(ByteView(b)).ok());
  EXPECT_EQ(c.messages, (std::vector<Bytes>{{7}}));
}

}  // namespace
