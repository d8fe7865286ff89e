// The socket-free pieces of the hall client: the receive stream, the bounded
// diagnostic text and the hexadecimal helpers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/DiagnosticText.h"
#include "net/TCPClientUtils.h"
#include "net/TcpReceiveStream.h"
#include "net/wire/TcpFrame.h"

namespace {

using HotFix_Common::DiagnosticText;
using HotFix_Common::TCPClientUtils;
using HotFix_Common::TcpReceiveStream;

Packet::Bytes Frame(Packet::OpCode op, const std::string& data) {
  Packet::NetPacket p;
  p.set_opcode(op);
  p.set_opdata(data);
  return Packet::EncodeTcpFrame(p).value();
}

Packet::Bytes Join(std::initializer_list<Packet::Bytes> parts) {
  Packet::Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Collected {
  std::vector<std::string> data;
  TcpReceiveStream::Sink sink() {
    return [this](Packet::ByteView, const Packet::NetPacket& p) { data.push_back(p.opdata()); };
  }
};

TEST(TcpReceiveStream, ABadMessageStopsTheRestOfItsChunkAndStaysUntilReset) {
  TcpReceiveStream stream;
  Collected got;
  const Packet::Bytes notAPacket = {6, 0, 0, 0, 0x08, 0x80};
  auto r = stream.Feed(Join({Frame(Packet::HALL, "a"), notAPacket, Frame(Packet::HALL, "b")}), got.sink());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, Packet::WireErrorCode::MalformedEnvelope);
  EXPECT_THAT(got.data, ::testing::ElementsAre("a"));
  EXPECT_FALSE(stream.Feed(Frame(Packet::HALL, "c"), got.sink()).ok());
  EXPECT_EQ(got.data.size(), 1u);

  stream.Reset();
  EXPECT_TRUE(stream.Feed(Frame(Packet::HALL, "d"), got.sink()).ok());
  EXPECT_THAT(got.data, ::testing::ElementsAre("a", "d"));
}

TEST(TcpReceiveStream, ResetDropsAHalfAssembledFrame) {
  TcpReceiveStream stream;
  Collected got;
  const Packet::Bytes old = Frame(Packet::HALL, std::string(50, 'o'));
  ASSERT_TRUE(stream.Feed(Packet::ByteView(old).first(20), got.sink()).ok());
  EXPECT_EQ(stream.PendingBytes(), 20u);
  stream.Reset();
  EXPECT_EQ(stream.PendingBytes(), 0u);
  ASSERT_TRUE(stream.Feed(Frame(Packet::ROOM, "new"), got.sink()).ok());
  EXPECT_THAT(got.data, ::testing::ElementsAre("new"));
}

TEST(TcpReceiveStream, LengthFieldsOutOfRangeFailBeforeAnythingIsKept) {
  for (std::uint32_t length : {0u, 1u, 3u, 65u}) {
    SCOPED_TRACE(length);
    TcpReceiveStream stream(64);
    Collected got;
    const Packet::Bytes prefix = {static_cast<std::uint8_t>(length), 0, 0, 0};
    auto r = stream.Feed(Join({prefix, Packet::Bytes(8, 0)}), got.sink());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, length < 4 ? Packet::WireErrorCode::FrameLengthTooSmall
                                         : Packet::WireErrorCode::FrameLengthTooLarge);
    EXPECT_EQ(stream.PendingBytes(), 0u);
    EXPECT_TRUE(got.data.empty());
  }
}

TEST(DiagnosticText, DropsWholeOldEntriesPastItsCapacity) {
  DiagnosticText text(20);
  text.Append("\nfirst");
  text.Append("\nsecond");
  text.Append("\nthird");  // 19 bytes in all
  EXPECT_EQ(text.Get(), "\nfirst\nsecond\nthird");
  text.Append("\nfourth");  // 26: the first entry goes
  EXPECT_EQ(text.Get(), "\nsecond\nthird\nfourth");
  text.Append("\nfifth");  // the second goes too
  EXPECT_EQ(text.Get(), "\nthird\nfourth\nfifth");
}

TEST(DiagnosticText, CutsAnOversizedTextOnACharacterBoundary) {
  DiagnosticText text(8);
  // 19 bytes (3 per Chinese character) and no line break: the last 8 would
  // begin inside a character, so the cut moves on to the next one.
  text.Replace("连接超时,重试");
  EXPECT_EQ(text.Get(), ",重试");
}

TEST(TcpClientHex, BytesToTextAndBack) {
  const Packet::Bytes bytes = {0x00, 0x0a, 0xff, 0x10};
  EXPECT_EQ(TCPClientUtils::bytestohexstring(bytes, 4), "000aff10");
  EXPECT_EQ(TCPClientUtils::bytestohexstring(bytes, 2), "000a");
  EXPECT_THROW((void)TCPClientUtils::bytestohexstring(bytes, 5), std::out_of_range);

  EXPECT_EQ(TCPClientUtils::hexstringToBytes("0aFf"), (Packet::Bytes{10, 255}));
  EXPECT_EQ(TCPClientUtils::hexstringToBytes("zz"), (Packet::Bytes{0}));
  EXPECT_EQ(TCPClientUtils::hexstringToBytes(""), Packet::Bytes{});
  EXPECT_THROW((void)TCPClientUtils::hexstringToBytes("abc"), std::invalid_argument);

  const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10},
                                         {'f', 15}, {'g', 0}, {'G', 0}, {' ', 0}, {'\xff', 0}};
  for (auto [c, v] : digits) EXPECT_EQ(TCPClientUtils::hexCharToInt(c), v) << c;
}

}  // namespace
