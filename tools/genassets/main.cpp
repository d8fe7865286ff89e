// ostrelle-genassets OUTDIR [--data DIR]: draws the client's sample art into
// OUTDIR as PNGs, one folder per kind (each folder reads as a bundle), writes
// each flipbook's JSON next to its sheet, the sample templates (the
// dialogue button) and the sample sounds (sound/<name>.wav), and
// OUTDIR/index.json listing every picture with its size, the flipbooks with
// their frames, the templates and the sounds. Run at build
// time; the output is never committed. Exits 1 with one line on stderr when
// anything fails.

#include <nlohmann/json.hpp>

#include <algorithm>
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

// Writes the output files and gathers one index entry for each. The first failure stays in m_error
// and turns the later writes into no-ops, so callers chain calls without checking and learn the
// outcome from Finish, which has to be called last.
class Writer {
 public:
  explicit Writer(fs::path root) : m_root(std::move(root)) {}

  // Writes folder/name.png; `about` adds fields to its index entry.
  void Image(const std::string& folder, const std::string& name, const Canvas& canvas, Json about = Json::object()) {
    if (!m_error.empty()) return;
    std::error_code ec;
    // The error code only keeps this call from throwing; a folder that could not be made shows up
    // as a failed write below.
    fs::create_directories(m_root / folder, ec);
    const std::string file = folder + "/" + name + ".png";
    std::string why;
    if (!view::WritePng(canvas.ToImage(), m_root / file, &why)) {
      m_error = why;
      return;
    }
    Json entry = {{"name", name}, {"file", file}, {"width", canvas.Width()}, {"height", canvas.Height()}};
    // A field in `about` replaces a basic one of the same name, so extra fields need names of
    // their own.
    entry.update(about);
    m_images.push_back(std::move(entry));
  }

  // The sheet and, beside it, the flipbook that plays it.
  void Flipbook(const FlipbookPlan& book) {
    const std::string name = std::string("flip_") + book.name;
    Image("flipbooks", name, FlipbookSheet(book));
    Text("flipbooks/" + name + ".json", view::SampleFlipbook(book.name, book.frames, kFrameSize));
    // Image and Text may both have been skipped or have failed, so this one check after them keeps
    // a half-written flipbook out of the index.
    if (!m_error.empty()) return;
    // Here "rows" is a list of skin names in the order of Skins(); the entries made by
    // FlipbookOnly hold a row count under the same key.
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

  // A skeleton: its sheet (folder/<name>_sheet.png) and flipbook (folder/<name>.json).
  void Skeleton(const std::string& folder, const std::string& name, const Canvas& sheet, const std::string& book,
                int frameWidth, int frameHeight, int rows) {
    const std::string sheetName = name + "_sheet";
    Image(folder, sheetName, sheet);
    // The path handed on must match the one Image builds: "skeletons" and "a" give
    // skeletons/a_sheet.png for the picture and skeletons/a.json for the flipbook.
    FlipbookOnly(folder, name, folder + "/" + sheetName + ".png", book, frameWidth, frameHeight, rows);
  }
  // A flipbook over a sheet written before.
  void FlipbookOnly(const std::string& folder, const std::string& name, const std::string& sheetFile,
                    const std::string& book, int frameWidth, int frameHeight, int rows) {
    const std::string file = folder + "/" + name + ".json";
    Text(file, book);
    if (!m_error.empty()) return;
    m_flipbooks.push_back({{"name", name},
                           {"file", sheetFile},
                           {"json", file},
                           {"frameWidth", frameWidth},
                           {"frameHeight", frameHeight},
                           {"rows", rows}});
  }

  // Lets the generator report bad input through the same channel as a failed write. An earlier
  // error is kept, since it is the one that stopped the output.
  void Fail(std::string why) {
    if (m_error.empty()) m_error = std::move(why);
  }

  void Template(const std::string& folder, const std::string& name, const Json& document) {
    const std::string file = folder + "/" + name + ".json";
    Text(file, document.dump(1) + "\n");
    if (m_error.empty()) m_templates.push_back({{"name", name}, {"file", file}});
  }

  // A map's baked light: its lightmaps and the record that installs them.
  void Lighting(const std::string& map, const std::string& prefix) {
    // Slot 0 is the ground and slot 1 the walls, each with a light and a direction picture. The
    // prefix "map3v3" gives map3v3_light_0, map3v3_dir_0, map3v3_light_1 and map3v3_dir_1, while
    // the record itself is named after the map.
    for (int i = 0; i < 2; ++i) {
      Image("lightmaps", prefix + "_light_" + std::to_string(i), i == 0 ? GroundLightmap() : WallLightmap(),
            {{"lightmap", map}, {"slot", i}});
      Image("lightmaps", prefix + "_dir_" + std::to_string(i), DirectionalLightmap(), {{"lightmap", map}, {"slot", i}});
    }
    const std::string file = "lightmaps/" + map + ".json";
    Text(file, MapLighting(prefix).dump(1) + "\n");
    if (m_error.empty()) m_lighting.push_back({{"map", map}, {"file", file}});
  }

  // The plan is used up before this returns: the index entry takes its own copy of the name, so
  // plan.name need only live as long as the call.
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
    // Written under a temporary name and then renamed over the old index, so a reader does not
    // meet a half-written index.json.
    const fs::path temp = m_root / "index.json.part";
    {
      // The inner block closes the stream before the rename below; some platforms refuse to rename
      // a file that is still open.
      std::ofstream out(temp, std::ios::trunc);
      out << index.dump(1) << '\n';
      // Flushing here brings out a late write error, such as a full disk, which the stream's
      // destructor would swallow.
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
  // Carries WAV bytes as well as JSON, hence the binary mode: a translated line end would corrupt
  // the samples. Adds no index entry; the callers do that once they see m_error still empty.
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
  // Empty means that nothing has failed so far, so a failure has to bring a message that is not
  // empty.
  std::string m_error;
};

// Names from the tables become file names: plain ones only.
bool SafeName(const std::string& name) {
  // The leading dot rules out "." and "..", and the character list below has no slash or
  // backslash, so a name cannot lead into another folder. A dot further in passes, as in "a.b".
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

// What a shot's name suggests: beams stretch from the maker to the target,
// thrown and hurled things fly in an arc, the rest flies straight.
ShotLook LookOfShot(const std::string& name) {
  // A plain, case-sensitive search anywhere in the name. The tests below run in order and the
  // first match decides the path: a name with both "chain" and "spear" becomes a beam.
  const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  ShotLook look;
  if (has("beam") || has("laser") || has("chain") || has("string")) {
    // The values follow the order of ShotLook's fields: sprite, path, colour, width, height,
    // lying. Reordering the struct would break these lists.
    look = {"ani/bullets:bullet_beam", "beam", "#ffffff", 1, 0.35f, true};
  } else if (has("boulder") || has("spear") || has("axe") || has("potion")) {
    look = {has("spear") ? "ani/bullets:bullet_arrow" : "ani/bullets:bullet_dot", "arc", "#ffffff", 0.9f, 0.5f,
            has("spear")};
    // Only the spear lies along its flight and keeps 0.9 x 0.5; the other thrown things use the
    // round dot and get a square, so it isn't stretched.
    if (!look.lying) look.width = look.height = 0.6f;
  } else if (has("arrow") || has("bolt")) {
    look = {"ani/bullets:bullet_arrow", "straight", "#ffffff", 0.9f, 0.25f, true};
  } else {
    look = {"ani/bullets:bullet_dot", "straight", "#ffffff", 0.5f, 0.5f, false};
  }
  // The tint is chosen apart from the path: "frost_arrow" is a straight arrow in pale blue. With
  // both "frost" and "shadow" in a name the later line wins.
  if (has("frost")) look.colour = "#a0dcff";
  if (has("shadow") || has("hell")) look.colour = "#c080ff";
  return look;
}

// A hit effect's tint, from its name: the same name always looks the same.
std::string TintOf(const std::string& name) {
  static const char* tints[] = {"#fff0b0", "#ffc080", "#ffe0e0", "#d0e8ff", "#e0ffd0", "#f0d0ff"};
  std::size_t h = 0;
  // The cast makes the sum the same whether char is signed or not. "ab" gives 97 * 31 + 98 = 3105,
  // and 3105 % 6 = 3 picks "#d0e8ff". Adding or removing a tint changes the colour of many names.
  for (char c : name) h = h * 31 + static_cast<unsigned char>(c);
  return tints[h % std::size(tints)];
}

// The battle's views: skeletons, effects, templates, bars and materials.
void GenerateBattleViews(Writer& out, const Catalog& catalog) {
  // Skin names already handled. Units may share a skin, and the first one in the catalog then
  // supplies the shape and the id on the sheet.
  std::set<std::string> skins;
  for (const UnitEntry& unit : catalog.units) {
    // Stops the whole function, not just this unit; the message reaches the user through Finish.
    if (!SafeName(unit.skin)) return out.Fail("unit " + std::to_string(unit.id) + ": unusable skin name");
    if (!skins.insert(unit.skin).second) continue;
    // The flipbook names its sheet by file name alone, as the two lie in the same folder.
    out.Skeleton("skeletons", unit.skin, SkeletonSheet(unit), SkeletonFlipbook(unit.skin + "_sheet.png"), kUnitSize,
                 kUnitSize, static_cast<int>(Skins().size()));
  }
  // The visuals the game modes name themselves: the three-against-three
  // map's crystal and treasure box, drawn as the crystal and the first box.
  const struct {
    const char* name;
    int type;
  } modeVisuals[] = {{"EL_splash", 2}, {"box1_0", 5}};
  // Type 2 looks for unit 2001 itself, since a search by kind would stop at the first building of
  // the catalog; type 5 takes the first treasure.
  for (const auto& visual : modeVisuals) {
    const auto like = std::find_if(catalog.units.begin(), catalog.units.end(), [&](const UnitEntry& u) {
      return visual.type == 2 ? u.id == 2001 : u.type == visual.type;
    });
    // Skipped without an error if the catalog has no such unit, or if a unit's own skin already
    // has this name and so its files are written.
    if (like == catalog.units.end() || !skins.insert(visual.name).second) continue;
    out.Skeleton("skeletons", visual.name, SkeletonSheet(*like), SkeletonFlipbook(std::string(visual.name) + "_sheet.png"),
                 kUnitSize, kUnitSize, static_cast<int>(Skins().size()));
  }

  out.Skeleton("effects", "fx_burst", BurstSheet(), BurstFlipbook("fx_burst_sheet.png"), kBurstCell, kBurstCell, 1);
  // The death puff, the copies' flash, the reflection and the immunities
  // are skeletons of their own name.
  for (const char* name : {"die", "copy1", "copy2", "fantan", "mianyi_magic", "mianyi_building", "mianyi_near",
                           "mianyi_far"})
    out.FlipbookOnly("effects", name, "effects/fx_burst_sheet.png", BurstFlipbook("fx_burst_sheet.png"), kBurstCell,
                     kBurstCell, 1);
  out.Template("effects", "huixue-1", BurstTemplate("huixue-1", "#80ff90", 1.0f));
  out.Template("effects", "huixue-2", BurstTemplate("huixue-2", "#60ff70", 1.5f));
  out.Template("effects", "huixue-3", BurstTemplate("huixue-3", "#40ff50", 2.1f));
  out.Template("effects", "fx_default", BurstTemplate("fx_default", "#ffffff", 1.0f));
  for (const std::string& name : catalog.hitEffects) {
    // Cutting the name to 40 characters keeps the error line short, however long the table's entry
    // is.
    if (!SafeName(name)) return out.Fail("hit effect \"" + name.substr(0, 40) + "\": unusable name");
    out.Template("effects", name, BurstTemplate(name, TintOf(name), 1.0f));
  }

  out.Template("prefabs", "unit", UnitFrameTemplate());
  out.Template("prefabs", "FloatText1", FloatNumberTemplate("FloatText1", "#70ff70"));
  out.Template("prefabs", "FloatTextDamage", FloatNumberTemplate("FloatTextDamage", "#ffffff"));
  out.Template("prefabs", "FloatImageText1", FloatImageTextTemplate("FloatImageText1", "Text"));
  out.Template("prefabs", "FloatTextTMP", FloatImageTextTemplate("FloatTextTMP", "Text (TMP)"));
  out.Template("prefabs", "ProjectorHeroShadowBlue", HeroShadowTemplate("ProjectorHeroShadowBlue", "#10204099"));
  out.Template("prefabs", "ProjectorHeroShadowRed", HeroShadowTemplate("ProjectorHeroShadowRed", "#40101099"));
  out.Template("prefabs", "PuppeterCircleView", GroundRingTemplate("PuppeterCircleView", "images/battle:decal_ring_gold", 3));
  // The name holds none of the words LookOfShot searches for, so this is the plain case: a white
  // dot, 0.5 x 0.5, flying straight.
  out.Template("shots", "shot_default", ShotTemplate("shot_default", LookOfShot("shot_default")));
  for (const std::string& name : catalog.shots) {
    if (!SafeName(name)) return out.Fail("shot \"" + name.substr(0, 40) + "\": unusable name");
    out.Template("shots", name, ShotTemplate(name, LookOfShot(name)));
  }

  // Bar 1 and the friend's material take the blue of Skins()[0], bar 2 and the enemy's the red of
  // Skins()[1].
  out.Image("hud", "bt_hp_bar1", SolidBar(Skins()[0].colour));
  out.Image("hud", "bt_hp_bar2", SolidBar(Skins()[1].colour));
  out.Image("hud", "bt_duration_bar", SolidBar(Rgb(80, 200, 90)));
  out.Image("hud", "bt_strength_bar", SolidBar(Rgb(250, 200, 60)));
  out.Image("hud", "bt_bar_back", SolidBar(Rgb(30, 30, 34, 0.85f)));
  for (const char* icon : {"atk_damage_up", "atk_damage_down", "defence_down", "move_up"})
    out.Image("hud", icon, AttributeIcon(icon));
  out.Image("materials", "FriendMaterial", MaterialSwatch(Skins()[0].colour));
  out.Image("materials", "EnemyMaterial", MaterialSwatch(Skins()[1].colour));
  out.Image("materials", "TreasureMaterial", MaterialSwatch(Skins()[2].colour));
}

// Runs through the whole output in a fixed order, which is also the order of the index. It returns
// nothing and does not stop at an error: the calls after one simply write nothing.
void Generate(Writer& out, const Catalog& catalog) {
  for (const UnitEntry& unit : catalog.units)
    for (const Skin& skin : Skins())
      out.Image("units", "unit_" + std::to_string(unit.id) + "_" + skin.name, UnitSprite(unit, skin.colour),
                {{"unit", unit.id}, {"skin", skin.name}, {"shape", ShapeName(ShapeOf(unit))}});

  // Sets, so that a type or cost shared by many cards yields one picture, written in rising order
  // whatever the order of the cards.
  std::set<int> types, costs;
  for (const CardEntry& card : catalog.cards) {
    UnitShape shape = UnitShape::Square;
    // A card shows the shape of the unit with the same id; one without such a unit keeps the
    // square.
    for (const UnitEntry& unit : catalog.units)
      if (unit.id == card.id) shape = ShapeOf(unit);
    out.Image("cards", "card_" + std::to_string(card.id), CardFace(card, shape),
              {{"card", card.id}, {"type", card.type}, {"cost", card.cost}});
    types.insert(card.type);
    costs.insert(card.cost);
  }
  // Costs 0 to 9 get a bubble even if no card has them; a card costing 12 would add one more.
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
  // "ui:button" is the picture written just above, named as folder and file without the extension;
  // a rename there has to be repeated here.
  out.Template("templates", "button_ok", ButtonTemplate("btnOk", "ui:button", "确定"));
  GenerateBattleViews(out, catalog);

  // The three-against-three map is the sample map with baked light.
  out.Lighting("Map3V3", "map3v3");

  for (const SoundPlan& sound : Sounds()) out.Sound(sound);
  // A short blip for every sound effect a skill plays and every card's
  // spawn voice (440 Hz: a whole number of cycles, so it ends near silence).
  for (const std::string& name : catalog.sounds) {
    if (!SafeName(name)) return out.Fail("sound \"" + name.substr(0, 40) + "\": unusable name");
    // 0.2 s at 22050 Hz is 4410 samples, and 440 Hz fits 88 whole cycles into them. The c_str()
    // pointer stays valid because Sound is done with it before the loop moves on.
    out.Sound(SoundPlan{name.c_str(), 0.2, {440.0}, 0.1});
  }
}

fs::path DefaultDataDir() {
  // An environment variable that is set but empty counts as not set, so the directory built into
  // the program applies. --data overrides both.
  if (const char* env = std::getenv("OSTRELLE_DATA"); env && *env) return env;
  return OSTRELLE_DEFAULT_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir;
  fs::path dataDir = DefaultDataDir();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A trailing --data with no directory fails this test, and as it starts with "-" it ends at
    // the usage message. So does a second OUTDIR. If --data is repeated, the last one counts.
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (!arg.starts_with("-") && outDir.empty()) {
      outDir = arg;
    } else {
      std::cerr << "usage: ostrelle-genassets OUTDIR [--data DIR]\n";
      // Exit code 2 marks a wrong command line, apart from the 1 of a run that failed.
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
  // Tests the error code and not the return value, which is also false when the directory already
  // exists.
  if (ec) {
    std::cerr << "ostrelle-genassets: cannot create " << outDir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  Writer writer(outDir);
  Generate(writer, *catalog);
  // The one place where failures of the generating step surface, whether from a file that could
  // not be written or a name that was refused.
  if (!writer.Finish(error)) {
    std::cerr << "ostrelle-genassets: " << error << '\n';
    return 1;
  }
  return 0;
}
