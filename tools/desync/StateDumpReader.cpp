/*
 * Streams a state dump one checked line at a time. Peek reads ahead until it has a valid line and
 * keeps it in m_peeked, and Take drops it so that the next Peek reads on. Callers must therefore
 * finish with the returned pointer, or copy the line, before they call Take.
 */
#include "tools/desync/StateDumpReader.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/desync/DesyncError.h"

namespace HotFix_Common {
namespace {

template <class T>
bool parseInt(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

StateDumpReader::StateDumpReader(std::istream& in, std::string name) : m_in(&in), m_name(std::move(name)) {}

StateDumpReader StateDumpReader::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw DesyncInputError(file.string() + ": no such file");
  if (!std::filesystem::is_regular_file(file, ec)) throw DesyncInputError(file.string() + ": not a file");
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*stream) throw DesyncInputError(file.string() + ": cannot be read");
  StateDumpReader reader(*stream, file.string());
  // The stream lives on the heap, so handing over its owner does not change its address, and m_in
  // stays valid when the reader itself is moved.
  reader.m_file = std::move(stream);
  return reader;
}

const DumpLine* StateDumpReader::Peek() {
  if (m_peeked) return &*m_peeked;
  while (std::getline(*m_in, m_text)) {
    ++m_lineNo;
    if (!m_text.empty() && m_text.back() == '\r') m_text.pop_back();
    if (m_text.empty()) continue;
    auto where = [&] { return m_name + ":" + std::to_string(m_lineNo) + ": "; };
    // Exactly four words; object paths and field names hold no spaces.
    std::vector<std::string_view> words;
    std::string_view rest(m_text);
    // Stops at a fifth word, which is enough to refuse the line. Two spaces in a row yield an
    // empty word, so "5  hp 3" has four words but fails on the empty object.
    while (!rest.empty() && words.size() <= 4) {
      const auto space = rest.find(' ');
      words.push_back(rest.substr(0, space));
      if (space == std::string_view::npos) break;
      rest.remove_prefix(space + 1);
    }
    DumpLine line;
    line.lineNo = m_lineNo;
    if (words.size() != 4 || words[1].empty() || words[2].empty() || !parseInt(words[0], line.frame) || line.frame < 0 ||
        !parseInt(words[3], line.value))
      throw DesyncInputError(where() + "not a state dump line (\"frame object field value\"): \"" + m_text + "\"");
    // Equal frames pass, since one frame's state spans many lines. The starting value of -1 lets
    // frame 0 come first.
    if (line.frame < m_lastFrame)
      throw DesyncInputError(where() + "frame " + std::to_string(line.frame) + " comes after frame " +
                             std::to_string(m_lastFrame));
    m_lastFrame = line.frame;
    line.object = words[1];
    line.field = words[2];
    m_sawLine = true;
    m_peeked = std::move(line);
    return &*m_peeked;
  }
  if (m_in->bad()) throw DesyncInputError(m_name + ": cannot be read");
  // Without m_sawLine, a dump with no lines would look the same as one read to its end.
  if (!m_sawLine) throw DesyncInputError(m_name + ": no state dump lines (run the battle with --dump-every N FILE)");
  return nullptr;
}

}  // namespace HotFix_Common
