#pragma once
// A bundle root in a fresh temporary folder, files and images written into
// it, and the error log captured line by line (log.Lines()).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/view/support/LogCapture.h"
#include "view/render/ImageCodec.h"

namespace viewtest {

class AssetRoot : public ::testing::Test {
 protected:
  AssetRoot() {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() / ("ostrelle-assets-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root);
  }
  ~AssetRoot() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void Write(const std::string& relative, const std::string& bytes) const {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A w x h image of one colour, through the library's own codec.
  void WriteImage(const std::string& relative, int w, int h, std::uint8_t r = 255, std::uint8_t g = 255,
                  std::uint8_t b = 255) const {
    view::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(view::WritePng(image, path));
  }
  static std::string Encoded(int w, int h) {
    view::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
    const auto path = std::filesystem::temp_directory_path() / "ostrelle-encoded.tmp";
    EXPECT_TRUE(view::WritePng(image, path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }

  std::filesystem::path root;
  view::testing::LogCapture log;
};

}  // namespace viewtest
