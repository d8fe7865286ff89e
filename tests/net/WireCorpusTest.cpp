// The committed fuzz seeds stay valid inputs: a seed that no longer decodes
// would only fuzz the error paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "net/wire/Datagram.h"
#include "net/wire/Json.h"
#include "net/wire/TcpFrame.h"
#include "net/wire/TcpFrameSplitter.h"

namespace {

namespace fs = std::filesystem;

// Entries come in whatever order the file system gives. A missing directory makes the iterator
// throw, which fails the test.
std::vector<fs::path> Seeds(const std::string& target) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(OSTRELLE_FUZZ_CORPUS_DIR) / target)) files.push_back(e.path());
  return files;
}

Packet::Bytes Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Packet::Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(WireCorpus, DatagramSeedsDecode) {
  const auto seeds = Seeds("fuzz_wire_datagram");
  // Without a minimum count, an empty directory would pass with the loop never run.
  EXPECT_GE(seeds.size(), 5u);
  for (const auto& p : seeds) {
    const auto bytes = Read(p);
    // The name picks the decoder: rfind from position 0 matches only a leading "up-", and other
    // seeds are decoded as datagrams from the server.
    const bool up = p.filename().string().rfind("up-", 0) == 0;
    const bool ok = up ? Packet::DecodeDatagramToServer(Packet::ByteView(bytes)).ok()
                       : Packet::DecodeDatagramFromServer(Packet::ByteView(bytes)).ok();
    EXPECT_TRUE(ok) << p;
  }
}

TEST(WireCorpus, TcpSeedsSplitIntoEnvelopes) {
  const auto seeds = Seeds("fuzz_wire_tcp_stream");
  EXPECT_GE(seeds.size(), 2u);
  for (const auto& p : seeds) {
    const auto bytes = Read(p);
    ASSERT_GE(bytes.size(), 2u) << p;
    // The first two bytes are settings, not stream data. A second byte below 128 selects the
    // normal frame limit; from 128 up it is the limit itself, so 200 means 200 bytes.
    Packet::TcpFrameSplitter splitter(bytes[1] < 128 ? Packet::kMaxTcpFrameSize : bytes[1]);
    int frames = 0;
    (void)splitter.Feed(Packet::ByteView(bytes).subspan(2), [&](Packet::ByteView m) {
      EXPECT_TRUE(Packet::DecodeTcpMessage(m).ok()) << p;
      ++frames;
    });
    // The decode check sits in the callback, so a seed yielding no whole frame would otherwise
    // pass unchecked.
    EXPECT_GE(frames, 1) << p;
  }
}

TEST(WireCorpus, JsonSeedsParse) {
  const auto seeds = Seeds("fuzz_wire_json");
  EXPECT_GE(seeds.size(), 2u);
  for (const auto& p : seeds) {
    const auto bytes = Read(p);
    auto r = Packet::FromJson<Packet::GameInitPacket>(std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(r.ok()) << p << ": " << (r.ok() ? "" : r.error().message);
  }
}

}  // namespace
