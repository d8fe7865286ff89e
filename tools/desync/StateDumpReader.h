#pragma once
// Reads a state dump of the battle runner line by line: "frame object field
// value" (--dump, --dump-every), frames in the order written. Dumps of long
// battles are large, so they are streamed, never held whole.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace HotFix_Common {

struct DumpLine {
  int frame = 0;
  std::string object;
  std::string field;
  std::int64_t value = 0;
  long long lineNo = 0;  // in its file, from 1
};

class StateDumpReader {
 public:
  // Reads from `in`, which must outlive the reader; `name` is for messages.
  StateDumpReader(std::istream& in, std::string name);
  // Opens the file; throws DesyncInputError when it is missing or unreadable.
  static StateDumpReader Open(const std::filesystem::path& file);

  // The next line without taking it; none at the end. Throws
  // DesyncInputError on a line of another form or a frame that goes back.
  const DumpLine* Peek();
  // Takes the line Peek showed.
  void Take() { m_peeked.reset(); }
  const std::string& Name() const { return m_name; }

 private:
  std::unique_ptr<std::ifstream> m_file;  // when opened by Open
  std::istream* m_in;
  std::string m_name;
  std::string m_text;
  long long m_lineNo = 0;
  int m_lastFrame = -1;
  std::optional<DumpLine> m_peeked;
  bool m_sawLine = false;
};

}  // namespace HotFix_Common
