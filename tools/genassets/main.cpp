// ostrelle-genassets OUTDIR [--data DIR]: draws the client's sample art into
// OUTDIR as PNGs, one folder per kind (each folder reads as a bundle), writes
// each flipbook's JSON next to its sheet, the sample templates (the
// dialogue button) and the sample sounds (sound/<name>.wav), and
// OUTDIR/index.json listing every picture with its size, the flipbooks with
// their frames, the templates and the sounds. Run at build
// time; the output is never committed. Exits 1 with one line on stderr when
// anything fails.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "tools/genassets/Art.h"
#include "tools/genassets/LightmapArt.h"
#include "tools/genassets/Sounds.h"
#include "tools/genassets/Templates.h"
#include "tools/genassets/TipArt.h"
#include "view/anim/SampleFlipbooks.h"
#include "view/render/ImageCodec.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace genassets;

namespace {

class Writer {
 public:
  explicit Writer(fs::path root) : m_root(std::move(root)) {}

  // Writes folder/name.png; `about` adds fields to its index entry.
  void Image(const std::string& folder, const std::string& name, const Canvas& canvas, Json about = Json::object()) {
    if (!m_error.empty()) return;
    std::error_code ec;
    fs::create_directories(m_root / folder, ec);
    const std::string file = folder + "/" + name + ".png";
    std::string why;
    if (!view::WritePng(canvas.ToImage(), m_root / file, &why)) {
      m_error = why;
      return;
    }
    Json entry = {{"name", name}, {"file", file}, {"width", canvas.Width()}, {"height", canvas.Height()}};
    entry.update(about);
    m_images.push_back(std::move(entry));
  }

  // The sheet and, beside it, the flipbook that plays it.
  void Flipbook(const FlipbookPlan& book) {
    const std::string name = std::string("flip_") + book.name;
    Image("flipbooks", name, FlipbookSheet(book));
    Text("flipbooks/" + name + ".json", view::SampleFlipbook(book.name, book.frames, kFrameSize));
    if (!m_error.empty()) return;
    Json rows = Json::array();
    for (const Skin& skin : Skins()) rows.push_back(skin.name);
    m_flipbooks.push_back({{"name", book.name},
                           {"file", "flipbooks/" + name + ".png"},
                           {"json", "flipbooks/" + name + ".json"},
                           {"frameWidth", kFrameSize},
                           {"frameHeight", kFrameSize},
                           {"frames", book.frames},
                           {"loop", book.loop},
                           {"rows", rows}});
  }

  void Template(const std::string& folder, const std::string& name, const Json& document) {
    const std::string file = folder + "/" + name + ".json";
    Text(file, document.dump(1) + "\n");
    if (m_error.empty()) m_templates.push_back({{"name", name}, {"file", file}});
  }

  // A map's baked light: its lightmaps and the record that installs them.
  void Lighting(const std::string& map, const std::string& prefix) {
    for (int i = 0; i < 2; ++i) {
      Image("lightmaps", prefix + "_light_" + std::to_string(i), i == 0 ? GroundLightmap() : WallLightmap(),
            {{"lightmap", map}, {"slot", i}});
      Image("lightmaps", prefix + "_dir_" + std::to_string(i), DirectionalLightmap(), {{"lightmap", map}, {"slot", i}});
    }
    const std::string file = "lightmaps/" + map + ".json";
    Text(file, MapLighting(prefix).dump(1) + "\n");
    if (m_error.empty()) m_lighting.push_back({{"map", map}, {"file", file}});
  }

  void Sound(const SoundPlan& plan) {
    const std::string file = std::string("sound/") + plan.name + ".wav";
    Text(file, WaveFile(plan));
    if (m_error.empty()) m_sounds.push_back({{"name", plan.name}, {"file", file}, {"seconds", plan.seconds}});
  }

  // The index goes last and whole: a run that failed leaves no new index.
  bool Finish(std::string& error) {
    if (!m_error.empty()) {
      error = m_error;
      return false;
    }
    const Json index = {{"generator", "ostrelle-genassets"}, {"images", m_images}, {"flipbooks", m_flipbooks},
                       {"templates", m_templates}, {"lighting", m_lighting}, {"sounds", m_sounds}};
    const fs::path temp = m_root / "index.json.part";
    {
      std::ofstream out(temp, std::ios::trunc);
      out << index.dump(1) << '\n';
      if (!out.flush()) {
        error = "cannot write " + (m_root / "index.json").string();
        return false;
      }
    }
    std::error_code ec;
    fs::rename(temp, m_root / "index.json", ec);
    if (ec) error = "cannot write " + (m_root / "index.json").string();
    return !ec;
  }

 private:
  void Text(const std::string& file, const std::string& text) {
    if (!m_error.empty()) return;
    std::error_code ec;
    fs::create_directories((m_root / file).parent_path(), ec);
    std::ofstream out(m_root / file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) m_error = "cannot write " + (m_root / file).string();
  }

  fs::path m_root;
  Json m_images = Json::array();
  Json m_flipbooks = Json::array();
  Json m_templates = Json::array();
  Json m_lighting = Json::array();
  Json m_sounds = Json::array();
  std::string m_error;
};

void Generate(Writer& out, const Catalog& catalog) {
  for (const UnitEntry& unit : catalog.units)
    for (const Skin& skin : Skins())
      out.Image("units", "unit_" + std::to_string(unit.id) + "_" + skin.name, UnitSprite(unit, skin.colour),
                {{"unit", unit.id}, {"skin", skin.name}, {"shape", ShapeName(ShapeOf(unit))}});

  std::set<int> types, costs;
  for (const CardEntry& card : catalog.cards) {
    UnitShape shape = UnitShape::Square;
    for (const UnitEntry& unit : catalog.units)
      if (unit.id == card.id) shape = ShapeOf(unit);
    out.Image("cards", "card_" + std::to_string(card.id), CardFace(card, shape),
              {{"card", card.id}, {"type", card.type}, {"cost", card.cost}});
    types.insert(card.type);
    costs.insert(card.cost);
  }
  for (int cost = 0; cost <= 9; ++cost) costs.insert(cost);
  for (int type : types) out.Image("cards", "card_bg_" + std::to_string(type), CardBackground(type), {{"type", type}});
  for (int cost : costs) out.Image("cards", "card_energy_" + std::to_string(cost), CostBubble(cost), {{"cost", cost}});
  out.Image("cards", "card_back", CardBack());

  out.Image("bars", "bar_back", BarBack());
  for (const Skin& skin : Skins()) out.Image("bars", std::string("bar_fill_") + skin.name, BarFill(skin.colour));
  out.Image("bars", "bar_fill_green", BarFill(Rgb(80, 200, 90)));

  for (const Skin& skin : Skins()) out.Image("decals", std::string("decal_ring_") + skin.name, RingDecal(skin.colour, false));
  out.Image("decals", "decal_range_blue", RingDecal(Skins()[0].colour, true));
  out.Image("decals", "decal_range_red", RingDecal(Skins()[1].colour, true));

  out.Image("bullets", "bullet_dot", BulletDot());
  out.Image("bullets", "bullet_arrow", BulletArrow());
  out.Image("bullets", "bullet_beam", BulletBeam());

  for (const char* glyph : BuffGlyphs()) out.Image("buffs", std::string("buff_") + glyph, BuffTile(glyph));

  for (const char* icon : BattleIconNames()) out.Image("battle", icon, BattleIcon(icon));
  for (const char* tip : TipNames()) out.Image("battle", tip, TipBanner(tip));

  for (const FlipbookPlan& book : Flipbooks()) out.Flipbook(book);

  out.Image("ui", "button", ButtonFace(Rgb(60, 150, 90)));
  out.Template("templates", "button_ok", ButtonTemplate("btnOk", "ui:button", "确定"));

  // The three-against-three map is the sample map with baked light.
  out.Lighting("Map3V3", "map3v3");

  for (const SoundPlan& sound : Sounds()) out.Sound(sound);
}

fs::path DefaultDataDir() {
  if (const char* env = std::getenv("OSTRELLE_DATA"); env && *env) return env;
  return OSTRELLE_DEFAULT_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir;
  fs::path dataDir = DefaultDataDir();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (!arg.starts_with("-") && outDir.empty()) {
      outDir = arg;
    } else {
      std::cerr << "usage: ostrelle-genassets OUTDIR [--data DIR]\n";
      return 2;
    }
  }
  if (outDir.empty()) {
    std::cerr << "usage: ostrelle-genassets OUTDIR [--data DIR]\n";
    return 2;
  }
  std::string error;
  const std::optional<Catalog> catalog = ReadCatalog(dataDir, error);
  if (!catalog) {
    std::cerr << "ostrelle-genassets: " << error << '\n';
    return 1;
  }
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "ostrelle-genassets: cannot create " << outDir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  Writer writer(outDir);
  Generate(writer, *catalog);
  if (!writer.Finish(error)) {
    std::cerr << "ostrelle-genassets: " << error << '\n';
    return 1;
  }
  return 0;
}
