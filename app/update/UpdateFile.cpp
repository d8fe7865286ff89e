/*
 * Turns the text of update.txt into a version answer and decides whether an update may go ahead.
 * Line ends are stripped, the text is split at commas, and the type is read as a number; a failure
 * there is logged and leaves the result at its defaults. Only a type Res answer then has its
 * versions and address checked, and a refusal leaves the result filled in, so callers must look at
 * the refused text as well as the parsed flag.
 */
#include "app/update/UpdateFile.h"

#include <charconv>
#include <vector>

#include "app/update/HttpClient.h"
#include "app/update/ServerChecks.h"
#include "battle/ports/LogTools.h"

namespace app {
namespace {

// Empty fields are kept, so the count is the number of commas plus one: "a,,b" gives three parts
// and empty text gives one.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// A decimal integer, spaces around it allowed.
bool parseType(std::string_view text, int& type) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), type);
  // The end check refuses trailing text such as "1x"; a number too large for int fails through ec.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

UpdateFileParse ParseUpdateFile(std::string_view raw, const UpdateSettings& settings) {
  std::string text;
  text.reserve(raw.size());
  for (char c : raw)
    if (c != '\r' && c != '\n') text += c;

  UpdateFileParse parse;
  const std::vector<std::string> parts = fields(text);
  int type = 0;
  // Fields after the fourth are ignored.
  if (parts.size() < 4 || !parseType(parts[1], type)) {
    HotFix_Common::LogTools::LogError("Can not parse last update file with content " + text.substr(0, 200));
    return parse;
  }
  parse.parsed = true;
  VersionResultFromServer& result = parse.result;
  // A number without an enumerator is kept as it is and, not being Res, returns before the checks.
  result.versionType = static_cast<VersionType>(type);
  result.appVersion = parts[2];
  result.serverResVersion = parts[3];
  result.downloadBaseUrl = parts[0] + "/" + settings.platform + "/" + parts[2];
  // Only an update uses the address and the versions; the other answers
  // stay as peers send them.
  if (result.versionType != VersionType::Res) return parse;
  std::string why;
  // The first problem found is the one reported. CheckUrl's reason starts with "address refused",
  // which completes the "base " prefix.
  if (!IsVersionText(result.appVersion))
    parse.refused = "update.txt: the application version is no version text";
  else if (!IsVersionText(result.serverResVersion))
    parse.refused = "update.txt: the resource version is no version text";
  else if (!CheckUrl(result.downloadBaseUrl, settings.http, &why))
    parse.refused = "update.txt: base " + why;
  return parse;
}

}  // namespace app
