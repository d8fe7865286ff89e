// The sample flipbooks fit the sheets the art generator draws: the grid
// covers the picture exactly, a skin's row is the generator's row of that
// skin, and the loop flag is the generator's. The generator writes them
// beside their sheets, and they load and play from there through the asset
// layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/view/support/LogCapture.h"
#include "view/anim/Flipbook.h"
#include "view/anim/FlipbookData.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/assets/Assets.h"
#include "view/render/ImageCodec.h"
#include "view/scene/SpriteRenderer.h"

namespace {

#ifdef OSTRELLE_ASSETS
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
#endif

TEST(GeneratedSheets, TheSampleFlipbooksFitThem) {
#ifndef OSTRELLE_ASSETS
  GTEST_SKIP() << "the art generator is not built here";
#else
  const std::filesystem::path root = OSTRELLE_ASSETS;
  const auto index = nlohmann::json::parse(ReadAll(root / "index.json"));
  // The four samples (the battle's skeleton and effect sheets are the
  // battle views' and come without a frame count).
  int samples = 0;
  for (const auto& sheet : index["flipbooks"]) {
    if (!sheet.contains("frames")) continue;
    ++samples;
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
  EXPECT_EQ(samples, 4);
#endif
}

TEST(GeneratedSheets, TheWrittenFlipbooksLoadThroughTheAssetLayerAndPlayTheirSheet) {
#ifndef OSTRELLE_ASSETS
  GTEST_SKIP() << "the art generator is not built here";
#else
  view::testing::LogCapture log;
  view::TextureRegistry textures;
  view::Assets assets(OSTRELLE_ASSETS, textures);
  const auto index = nlohmann::json::parse(ReadAll(std::filesystem::path(OSTRELLE_ASSETS) / "index.json"));
  for (const auto& entry : index["flipbooks"]) {
    if (!entry.contains("frames")) continue;  // the battle's sheets
    const std::string name = entry["name"];
    EXPECT_EQ(ReadAll(std::filesystem::path(OSTRELLE_ASSETS) / entry["json"].get<std::string>()),
              view::SampleFlipbook(name, entry["frames"].get<int>(), entry["frameWidth"].get<int>()))
        << name;
    view::TextureId sheet;
    const auto data = assets.LoadFlipbook("flipbooks", "flip_" + name, sheet);
    ASSERT_TRUE(data) << name;
    ASSERT_TRUE(sheet) << name;
    EXPECT_NE(sheet, textures.Placeholder()) << name;
    EXPECT_EQ(textures.Get(sheet)->width, entry["frameWidth"].get<int>() * entry["frames"].get<int>()) << name;
  }

  // The red bob, played: its sprite shows cell 0 of the red row of the sheet.
  view::Scene scene;
  const view::NodeHandle unit = scene.Create("unit");
  auto* renderer = scene.Add<view::SpriteRenderer>(unit);
  auto* book = scene.Add<view::Flipbook>(unit);
  view::TextureId sheet;
  book->SetData(assets.LoadFlipbook("flipbooks", "flip_bob", sheet), sheet);
  ASSERT_TRUE(book->SetSkin("red"));
  ASSERT_NE(book->SetAnimation(0, "stand", true), nullptr);
  scene.Update(0.001f);
  EXPECT_EQ(renderer->sprite.page, sheet);
  EXPECT_FLOAT_EQ(renderer->sprite.uv.u0, 0);
  EXPECT_FLOAT_EQ(renderer->sprite.uv.v0, 1.0f / 3);
  EXPECT_FLOAT_EQ(renderer->sprite.uv.v1, 2.0f / 3);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
#endif
}

}  // namespace
