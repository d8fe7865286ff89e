// The sample flipbooks fit the sheets the art generator draws: the grid
// covers the picture exactly, a skin's row is the generator's row of that
// skin, and the loop flag is the generator's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "view/anim/FlipbookData.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/render/ImageCodec.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedSheets, TheSampleFlipbooksFitThem) {
#ifndef OSTRELLE_ASSETS
  GTEST_SKIP() << "the art generator is not built here";
#else
  const std::filesystem::path root = OSTRELLE_ASSETS;
  const auto index = nlohmann::json::parse(ReadAll(root / "index.json"));
  ASSERT_EQ(index["flipbooks"].size(), 4u);
  for (const auto& sheet : index["flipbooks"]) {
    const std::string name = sheet["name"];
    const auto data = view::ParseFlipbook(view::SampleFlipbook(name, sheet["frames"].get<int>(), sheet["frameWidth"].get<int>()));
    ASSERT_TRUE(data) << name;
    EXPECT_EQ("flipbooks/" + data->sheet, sheet["file"].get<std::string>()) << name;
    const auto image = view::DecodeImage(ReadAll(root / sheet["file"].get<std::string>()));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(static_cast<float>(image->width), data->columns * data->frameWidth) << name;
    EXPECT_EQ(static_cast<float>(image->height), data->rows * data->frameHeight) << name;
    for (std::size_t row = 0; row < sheet["rows"].size(); ++row) {
      const auto* skin = data->FindSkin(sheet["rows"][row].get<std::string>());
      ASSERT_NE(skin, nullptr) << name << " row " << row;
      EXPECT_EQ(skin->row, static_cast<int>(row)) << name;
    }
    EXPECT_EQ(data->Find("animation")->loop, sheet["loop"].get<bool>()) << name;
  }
#endif
}

}  // namespace
