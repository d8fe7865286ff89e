/*
 * Turns a bundle enumerator into the fixed name that callers pass on to InstantiateAsync.
 */
#include "battle/ports/AssetLoader.h"

namespace HotFix_Common {

std::string AssetLoader::BundleName(AssetBundle bundle) const {
  switch (bundle) {
    case AssetBundle::BattleObject: return "battleobject";
    case AssetBundle::MagicEffect: return "magiceffect";
    case AssetBundle::EffectAnimation: return "effectanimation";
    case AssetBundle::AniBullets: return "anibullets";
    case AssetBundle::BattleMap: return "battlemap";
    case AssetBundle::BattleMap3V3: return "battlemap3v3";
    case AssetBundle::BattleMapAdv: return "battlemapadv";
  }
  // Reached only for a value outside the enumerators, as the switch covers each of them.
  return {};
}

}  // namespace HotFix_Common
