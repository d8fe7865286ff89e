// The file route's naming rule: a resource path, lower-cased, is its bundle's
// path, and its last part without the extension the asset's name; paths that
// could leave the resource root have no address.

#include <gtest/gtest.h>

#include "app/loader/ResourceName.h"

namespace {

using app::AddressOf;
using app::BundleAddress;

TEST(ResourceName, ThePathLowerCasedIsTheBundleAndItsLastPartTheAsset) {
  const struct {
    const char* path;
    BundleAddress expected;
  } cases[] = {
      {"Res/Json/basic_cards.json", {"res/json/basic_cards.json", "basic_cards"}},
      {"Res/UI/Icon/Card_101.png", {"res/ui/icon/card_101.png", "card_101"}},
      {"Res/Level/Map1/map1.bytes", {"res/level/map1/map1.bytes", "map1"}},
      {"Res/Fx/hit.v2.json", {"res/fx/hit.v2.json", "hit.v2"}},  // the last dot starts the extension
      {"Res/Json/noext", {"res/json/noext", "noext"}},
      {"Res/Json/.hidden", {"res/json/.hidden", ".hidden"}},  // a leading dot is part of the name
      {"scenes/BattleScene.json", {"scenes/battlescene.json", "battlescene"}},
  };
  for (const auto& c : cases) {
    const auto address = AddressOf(c.path);
    ASSERT_TRUE(address) << c.path;
    EXPECT_EQ(address->bundle, c.expected.bundle) << c.path;
    EXPECT_EQ(address->asset, c.expected.asset) << c.path;
  }
}

TEST(ResourceName, PathsThatCouldLeaveTheRootHaveNoAddress) {
  for (const char* path : {"", "/etc/passwd", "Res/../outside.json", "Res/Json/..", "..", "Res/./a.json",
                           "Res//a.json", "Res/a\\b.json", "Res/a b.json", "Res/中文.json", "Res/a/"}) {
    EXPECT_FALSE(AddressOf(path)) << path;
  }
  EXPECT_FALSE(AddressOf(std::string("Res/a\0b.json", 13)));
}

}  // namespace
