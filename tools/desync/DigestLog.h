#pragma once
// The digest lines of one run of the battle runner ("digest FRAME HEX", as
// --digest prints them). Other lines of the run's output (the summary, the
// result) are skipped, so a whole captured output can be given.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace HotFix_Common {

struct DigestEntry {
  int frame = 0;
  std::uint64_t digest = 0;
};

struct DigestLog {
  std::string name;                 // the file, for messages
  std::vector<DigestEntry> entries;  // frames strictly increasing
};

// Throws DesyncInputError naming `name` and the line: a "digest" line of
// another form, frames that do not increase, or no digest line at all.
DigestLog ReadDigestLog(std::istream& in, const std::string& name);
DigestLog ReadDigestLogFile(const std::filesystem::path& file);

}  // namespace HotFix_Common
