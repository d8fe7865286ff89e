/*
 * Turns a run's captured output into a list of frames and digests, or throws a DesyncInputError
 * that says what is wrong. The file reader checks the path, opens the stream and hands it to
 * ReadDigestLog, which picks out the digest lines and parses them strictly. A log that is returned
 * has at least one entry and strictly rising frames, and the merge in CompareDigestLogs depends on
 * both.
 */
#include "tools/desync/DigestLog.h"

#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>

#include "tools/desync/DesyncError.h"

namespace HotFix_Common {
namespace {

bool parseFrame(std::string_view text, int& frame) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frame);
  return ec == std::errc() && end == text.data() + text.size() && frame >= 0;
}

// The characters are checked first because from_chars would also accept capitals. Sixteen hex
// digits fill exactly 64 bits, so the value cannot overflow.
bool parseHex(std::string_view text, std::uint64_t& value) {
  if (text.size() != 16) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

DigestLog ReadDigestLog(std::istream& in, const std::string& name) {
  DigestLog log;
  log.name = name;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view rest(line);
    if (rest.substr(0, 7) != "digest ") {
      if (rest == "digest") throw DesyncInputError(name + ":" + std::to_string(lineNo) + ": a digest line without frame and digest");
      continue;
    }
    rest.remove_prefix(7);
    // "digest 12 00000000000000ff" splits here into frame 12 and digest 255. A further word would
    // make the second part longer than 16 characters, and parseHex refuses it.
    const auto space = rest.find(' ');
    DigestEntry e;
    if (space == std::string_view::npos || !parseFrame(rest.substr(0, space), e.frame) ||
        !parseHex(rest.substr(space + 1), e.digest))
      throw DesyncInputError(name + ":" + std::to_string(lineNo) + ": not a digest line (\"digest FRAME HEX\" with 16 hex digits): \"" +
                             line + "\"");
    if (!log.entries.empty() && e.frame <= log.entries.back().frame)
      throw DesyncInputError(name + ":" + std::to_string(lineNo) + ": frame " + std::to_string(e.frame) + " comes after frame " +
                             std::to_string(log.entries.back().frame));
    log.entries.push_back(e);
  }
  // getline ends the loop on a read error just as it does at the end of the input, so bad() is
  // asked before the log is judged empty.
  if (in.bad()) throw DesyncInputError(name + ": cannot be read");
  if (log.entries.empty()) throw DesyncInputError(name + ": no digest lines (run the battle with --digest 1)");
  return log;
}

DigestLog ReadDigestLogFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw DesyncInputError(file.string() + ": no such file");
  if (!std::filesystem::is_regular_file(file, ec)) throw DesyncInputError(file.string() + ": not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesyncInputError(file.string() + ": cannot be read");
  return ReadDigestLog(in, file.string());
}

}  // namespace HotFix_Common
