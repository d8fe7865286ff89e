#pragma once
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
};

}  // namespace view::battle
