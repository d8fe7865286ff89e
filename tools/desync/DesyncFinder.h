#pragma once
// Where two runs of one battle parted: the first frame whose digests differ,
// and in the state dumps the first object and field whose values differ.

#include <optional>
#include <string>

#include "tools/desync/DigestLog.h"
#include "tools/desync/StateDumpReader.h"

namespace HotFix_Common {

struct DigestComparison {
  // The frames both logs hold.
  int commonFrames = 0;
  int firstCommon = 0;
  int lastCommon = 0;
  // The first common frame whose digests differ, and the last common frame
  // before it whose digests agree (none when the first common one differs).
  std::optional<DigestEntry> firstDifferingA;
  std::optional<DigestEntry> firstDifferingB;
  std::optional<int> lastAgreeing;
  // The last frame of each log: logs that agree on every common frame still
  // differ when one stops earlier (the battles ended apart).
  int endA = 0;
  int endB = 0;

  bool Agree() const { return !firstDifferingA && endA == endB; }
};

// Throws DesyncInputError when the logs share no frame.
DigestComparison CompareDigestLogs(const DigestLog& a, const DigestLog& b);

struct DumpComparison {
  int commonFrames = 0;
  int firstCommon = 0;
  int lastCommon = 0;
  // The first difference, in the first common frame that has one: the two
  // lines at the same place of that frame's state; a line is missing when
  // that dump's state of the frame ended there.
  bool differ = false;
  int frame = 0;
  std::optional<DumpLine> a;
  std::optional<DumpLine> b;
};

// Compares the frames both dumps hold, in order, and stops at the first
// difference. Throws DesyncInputError for a malformed dump or when the dumps
// share no frame.
DumpComparison CompareDumps(StateDumpReader& a, StateDumpReader& b);

// The report, a few lines naming frame, object, field and both values; the
// runs are called "a" and "b" after the header that names their files.
std::string DescribeDigests(const DigestComparison& c);
std::string DescribeDumps(const DumpComparison& c);

}  // namespace HotFix_Common
