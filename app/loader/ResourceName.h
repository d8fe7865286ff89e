#pragma once
// The naming rule of the file route: a resource path ("Res/" +
// "Json/basic_cards.json") lower-cased is the path of its bundle
// ("res/json/basic_cards.json"), and the last part of it without its
// extension is the asset's name in the bundle ("basic_cards").
//
// Resource paths come from code and from data (a table naming a sprite), so
// they are checked: a path that is absolute, climbs with "..", or holds
// anything but [A-Za-z0-9._-] segments has no address.

#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kResPrefix = "Res/";
// The file route's default suffixes: textures and object templates; scenes
// are "scenes/" + name + kSceneExtension.
inline constexpr std::string_view kSpriteSuffix = ".png";
inline constexpr std::string_view kTemplateExtension = ".json";
inline constexpr std::string_view kScenePrefix = "scenes/";
inline constexpr std::string_view kSceneExtension = ".json";

struct BundleAddress {
  std::string bundle;  // lower-case bundle path
  std::string asset;   // asset name in it
  // "bundle:asset", as object templates name their sprites.
  std::string Reference() const { return bundle + ":" + asset; }
  friend bool operator==(const BundleAddress&, const BundleAddress&) = default;
};

std::string LowerAscii(std::string_view text);

// The address of a full resource path (prefix included); none when refused.
std::optional<BundleAddress> AddressOf(std::string_view resourcePath);

}  // namespace app
