// PNG in and out, and what a missing or broken picture turns into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tests/view/support/LogCapture.h"
#include "view/render/ImageCodec.h"
#include "view/render/TextureLoad.h"

namespace view {
namespace {

namespace fs = std::filesystem;

// Writes small generated pictures as PNG files, decodes them again and feeds the decoder and the
// texture loader damaged input. Each test gets a temporary directory that is removed when it ends.
// The codec reports failure through its return value and an error string, while the loader always
// hands back a usable texture here, falling back to the registry's placeholder and logging one
// line. The codec tests therefore look at reasons, and the loader test at ids and log lines.
Image Gradient(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // Each channel follows the position in its own way, so swapped channels, mirrored rows or a
      // lost alpha would show. Values past 255 wrap, as red does at x = 7, where 280 becomes 24.
      p[0] = static_cast<std::uint8_t>(x * 40), p[1] = static_cast<std::uint8_t>(y * 50);
      p[2] = static_cast<std::uint8_t>(x + y), p[3] = static_cast<std::uint8_t>(255 - x);
    }
  return image;
}

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImageCodec : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's files.
    m_dir = fs::temp_directory_path() / ("ostrelle_codec_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(ImageCodec, WrittenPngDecodesToTheSamePixelsTopRowFirst) {
  // Unequal sides make a swap of width and height visible.
  const Image original = Gradient(5, 3);
  std::string error;
  ASSERT_TRUE(WritePng(original, m_dir / "g.png", &error)) << error;
  // A finished write must leave no partial file beside the picture.
  EXPECT_FALSE(fs::exists(m_dir / "g.png.part"));
  const std::optional<Image> decoded = DecodeImage(ReadAll(m_dir / "g.png"), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST_F(ImageCodec, BrokenDataIsRefusedWithAReason) {
  ASSERT_TRUE(WritePng(Gradient(8, 8), m_dir / "ok.png"));
  const std::string good = ReadAll(m_dir / "ok.png");
  // A header that claims a picture far beyond what a bundle may hold (the
  // IHDR width is at bytes 16..19; stb does not check chunk CRCs).
  std::string huge = good;
  // PNG stores numbers with the highest byte first, so these four bytes read as 0x00010000, a
  // width of 65536.
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;
  std::string flipped = good;
  // Inverts the middle of the file. The signature and header before it and the closing 12-byte
  // IEND chunk stay intact, so the failure has to come from the picture data.
  for (std::size_t i = 40; i < flipped.size() - 12; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a png", "GIF89a and then some bytes"},
      {"signature only", good.substr(0, 8)},
      {"truncated", good.substr(0, good.size() / 2)},
      {"corrupt body", flipped},
      {"oversized header", huge},
  };
  for (const auto& c : cases) {
    // A new string for each case, so an earlier reason cannot stand in for a missing one.
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST_F(ImageCodec, WritingRefusesImagesThatDoNotHoldTogether) {
  Image mismatched = Gradient(4, 4);
  // 63 bytes are left where 4 by 4 pixels need 64.
  mismatched.rgba.pop_back();
  Image empty;
  std::string error;
  EXPECT_FALSE(WritePng(mismatched, m_dir / "a.png", &error));
  EXPECT_FALSE(WritePng(empty, m_dir / "b.png", &error));
  // The writer is expected to fail when the directory is missing, not to create it.
  EXPECT_FALSE(WritePng(Gradient(2, 2), m_dir / "missing-dir" / "c.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ImageCodec, MissingOrBrokenPicturesBecomeThePlaceholderWithOneLine) {
  TextureRegistry textures;
  ASSERT_TRUE(WritePng(Gradient(4, 2), m_dir / "ok.png"));
  fs::path corrupt = m_dir / "corrupt.png";
  // Starts with the real PNG signature, so a look at the first bytes is not enough to reject it.
  // The unnamed stream closes at the end of the statement, which puts the bytes on disk before the
  // file is loaded.
  std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";

  const struct {
    const char* name;
    fs::path file;
    bool placeholder;
  } cases[] = {
      {"good", m_dir / "ok.png", false},
      {"missing", m_dir / "nope.png", true},
      {"corrupt", corrupt, true},
      {"a directory", m_dir, true},
  };
  for (const auto& c : cases) {
    // Each case has its own capture, so the count below belongs to one load.
    testing::LogCapture log;
    const TextureId id = LoadTextureFile(textures, c.file);
    ASSERT_TRUE(id) << c.name;
    EXPECT_EQ(id == textures.Placeholder(), c.placeholder) << c.name;
    EXPECT_EQ(log.Lines().size(), c.placeholder ? 1u : 0u) << c.name;
  }
  const Image* placeholder = textures.Get(textures.Placeholder());
  ASSERT_TRUE(placeholder);
  // The placeholder is magenta, the colour the renderer also shows for a page it cannot draw.
  EXPECT_EQ(placeholder->rgba[0], 255);
  EXPECT_EQ(placeholder->rgba[1], 0);
  EXPECT_EQ(placeholder->rgba[2], 255);

  testing::LogCapture log;
  // An image that was never decoded takes the same path as a bad file, and the log line has to
  // carry the name it was asked for.
  EXPECT_EQ(AddImageOrPlaceholder(textures, "absent", std::nullopt), textures.Placeholder());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("absent"), std::string::npos);
}

}  // namespace
}  // namespace view
