#pragma once
// The update server's "update.txt": one line of four comma-separated fields
// (base address of the resource folders, update type, application version,
// resource version on the server); carriage returns and line feeds
// anywhere are removed first.

#include <string>
#include <string_view>

#include "app/update/UpdateSettings.h"

namespace app {

enum class VersionType { None = 0, Res = 1, App = 2 };

struct VersionResultFromServer {
  // Field 0, "Android" (the platform) and field 2 joined with "/".
  std::string downloadBaseUrl;
  std::string appVersion;
  std::string serverResVersion;
  VersionType versionType = VersionType::None;
};

struct UpdateFileParse {
  VersionResultFromServer result;
  // Fewer than four fields or a type that is no number: logged as "Can
  // not parse last update file with content " + the text, and the result
  // stays type None, as peers expect.
  bool parsed = false;
  // A type Res answer whose base address or versions cannot be used
  // safely (another scheme than https, a version that is no version
  // text): the update is refused. Empty otherwise.
  std::string refused;
};

UpdateFileParse ParseUpdateFile(std::string_view text, const UpdateSettings& settings);

}  // namespace app
