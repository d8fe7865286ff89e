/*
 * Decodes the unit and bar pictures, packs them on one atlas page and points the scene's art at
 * the resulting frames and the font; a failed step returns before the art is filled, so the error
 * text is tested before use.
 */
#include "bench/view/RealArt.h"

#include <vector>

#include "view/assets/Bundle.h"
#include "view/render/Atlas.h"
#include "view/render/ImageCodec.h"

namespace viewbench {

using view::Bundle;
using view::Image;

// The font loads into the texture registry, so the registry must stay declared before it in the
// struct.
RealArt::RealArt(const std::filesystem::path& assets) : font(view::Font::Load(view::Font::DefaultPath(), textures)) {
  std::vector<Image> pictures;
  const auto units = Bundle::Open(assets, "units", &error);
  const auto bars = Bundle::Open(assets, "bars", &error);
  if (!units || !bars) return;
  const auto add = [&](const Bundle& bundle, const std::string& file) {
    auto image = view::DecodeImage(bundle.ReadFile(file).value_or(""), &error);
    if (image) pictures.push_back(std::move(*image));
    return bool(image);
  };
  for (const std::string& name : units->Names())
    if (!add(*units, name)) return;
  if (!add(*bars, "bar_back.png") || !add(*bars, "bar_fill_red.png")) return;
  const auto atlas = view::PackAtlas(textures, "battle atlas", pictures);
  if (!atlas || !font) {
    error = atlas ? "no font" : "the pictures do not fit one page";
    return;
  }
  // The bars were added last, back before fill: with 10 unit pictures, frames 0 to 9 are units, 10
  // the back and 11 the fill.
  art.units.assign(atlas->frames.begin(), atlas->frames.end() - 2);
  art.barBack = atlas->frames[atlas->frames.size() - 2];
  art.barFill = atlas->frames.back();
  art.font = font.get();
}

void Report(benchmark::State& state, view::DrawStats stats, std::uint64_t allocations, std::int64_t frames) {
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}

}  // namespace viewbench
