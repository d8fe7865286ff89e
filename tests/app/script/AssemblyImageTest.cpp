/*
 * Builds small PE images in memory and hands them to CilImageProblem, which must answer nothing
 * for a sound image and the exact reason for a spoilt one. The defaults of ImageSpec describe a
 * sound image; a case changes one or two fields, makeImage writes the bytes, and the reason points
 * back to the change.
 */
#include "app/script/host/AssemblyImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace app {
namespace {

// A minimal PE image with one section, laid out as compilers write them;
// each field can be spoilt.
struct ImageSpec {
  std::uint32_t magic = 0x10B;
  // Goes only into the pointer at 0x3C; makeImage writes the header itself at 0x80 whatever this
  // says, so another value points away from it.
  std::uint32_t peOffset = 0x80;
  std::uint32_t sections = 1;
  std::uint32_t cliRva = 0x2000;
  std::uint32_t rawOffset = 0x200;
  std::uint32_t rawSize = 0x200;
  std::size_t length = 0x400;
  bool dosSignature = true;
};

std::vector<std::byte> makeImage(const ImageSpec& s) {
  // The buffer holds at least 0x400 bytes while the headers are written and is cut to the wanted
  // length at the end, so a short image is a true prefix of a complete one.
  std::vector<std::byte> b(std::max<std::size_t>(s.length, 0x400));
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    if (at + 2 > b.size()) return;
    b[at] = std::byte(v & 0xFF);
    b[at + 1] = std::byte((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  if (s.dosSignature) put16(0, 0x5A4D);
  put32(0x3C, s.peOffset);
  const std::size_t pe = 0x80;
  put32(pe, 0x00004550);
  put16(pe + 6, s.sections);
  const std::uint32_t optionalSize = s.magic == 0x20B ? 0xF0 : 0xE0;
  put16(pe + 20, optionalSize);
  const std::size_t optional = pe + 24;
  put16(optional, s.magic);
  const std::size_t directories = optional + (s.magic == 0x20B ? 112 : 96);
  // The four bytes before the directories hold their count; entry 14 is the CLI header, its
  // address first and then its size.
  put32(directories - 4, 16);
  put32(directories + 8 * 14, s.cliRva);
  put32(directories + 8 * 14 + 4, 0x48);
  const std::size_t table = optional + optionalSize;
  put32(table + 8, 0x100);
  put32(table + 12, 0x2000);
  put32(table + 16, s.rawSize);
  put32(table + 20, s.rawOffset);
  b.resize(s.length);
  return b;
}

TEST(AssemblyImage, CompleteImagesPass) {
  EXPECT_EQ(CilImageProblem(makeImage({})), std::nullopt);
  EXPECT_EQ(CilImageProblem(makeImage({.magic = 0x20B})), std::nullopt);
}

TEST(AssemblyImage, CutOrSpoiltImagesAreRejectedWithTheReason) {
  struct Case {
    const char* what;
    ImageSpec spec;
    const char* reason;
  };
  // With the defaults the optional header runs from 0x98 to 0x178, past a length of 0x100, and the
  // section from 0x200 to 0x400, past 0x300. Forty section headers of 40 bytes would end at 0x7B8.
  // In the last case 0xFFFFFFFF + 0x10 is 0xF in 32 bits, so a sum that wraps would let it pass.
  const Case cases[] = {
      {"empty", {.length = 0}, "no DOS header"},
      {"no MZ", {.dosSignature = false}, "no DOS header"},
      {"PE header far away", {.peOffset = 0xFFFFFFF0}, "no PE header"},
      {"cut in the optional header", {.length = 0x100}, "optional header cut off"},
      {"unknown optional header", {.magic = 0x999}, "unknown optional header"},
      {"no CLI header", {.cliRva = 0}, "no CLI header"},
      {"no sections", {.sections = 0}, "section table cut off"},
      {"section table cut off", {.sections = 40}, "section table cut off"},
      {"cut in a section", {.length = 0x300}, "section 1 runs past the end of the data"},
      {"section offset wraps", {.rawOffset = 0xFFFFFFFF, .rawSize = 0x10}, "section 1 runs past the end of the data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto problem = CilImageProblem(makeImage(c.spec));
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, c.reason);
  }
}

}  // namespace
}  // namespace app
