#pragma once

#include <string>
#include <string_view>
// Where the battle's assets live, as bundle paths below the asset root.
// The screen's templates are folder-form bundles copied at build time
// (view/battle/templates/<group> to <build>/bundles/<group>; the group list
// is in view/battle/CMakeLists.txt), the pictures are the generated art
// (<build>/assets/<kind>). When the bundle packer takes them over, these
// names and that list are the two places that change.

namespace view::battle {

struct BattleBundles {
  // The battle canvas, its dialogs and panels (the battle UI bundle).
  static constexpr const char* kUi = "bundles/battleui";
  // The battle image bundle: button icons.
  static constexpr const char* kImages = "assets/battle";
  // Unit pictures, unit_<id>_<skin>.
  static constexpr const char* kUnits = "assets/units";
  // Ground rings and reach decals.
  static constexpr const char* kDecals = "assets/decals";
  // The maps' baked light (lightmaps and the records that install them).
  static constexpr const char* kLightmaps = "assets/lightmaps";
  // The battle canvas template in the UI bundle.
  static constexpr const char* kCanvas = "BattleCanvas";

  // The packed bundle groups (tools/packbundles/bundles.list), below this
  // folder of the asset root; the unit and bullet views read them by their
  // group names, as the bundle manager publishes them.
  static constexpr const char* kPacked = "bundles";
  static constexpr const char* kPrefabBattle = "prefab/battle";  // frames, marks, shots
  static constexpr const char* kAniSoldiers = "ani/soldiers";    // the units' skeletons
  static constexpr const char* kAniBullets = "ani/bullets";      // hit effects, heal bursts, death puffs
  static constexpr const char* kImagesBattle = "images/battle";  // bars, icons
  static constexpr const char* kMaterials = "materials";         // the mini-map boxes'
  // The group of a bundle the simulation names by its asset manager's name
  // ("anibullets" and the rest); another name is taken as a group already.
  static std::string GroupOf(std::string_view bundle) {
    if (bundle == "anibullets" || bundle == "effectanimation") return kAniBullets;
    if (bundle == "battleobject") return kPrefabBattle;
    if (bundle == "magiceffect") return "prefab/magic";
    return std::string(bundle);
  }
};

}  // namespace view::battle
