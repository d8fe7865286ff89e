/*
 * Walks two runs' records side by side and turns the first difference into text. Both comparisons
 * are merges over rising frame numbers: the side with the lower frame moves on until both stand at
 * the same one, so records written at different intervals can still be compared. The digest merge
 * works on logs held in memory, while the dump merge pulls one line at a time through Peek and
 * Take. Each stops at the first difference and leaves its findings in a struct that the matching
 * Describe function reads.
 */
#include "tools/desync/DesyncFinder.h"

#include <cinttypes>
#include <cstdio>

#include "tools/desync/DesyncError.h"

namespace HotFix_Common {
namespace {

// Sixteen zero-padded digits and the terminating null fill the 17 bytes. This is the log's own
// form, so a reported digest can be searched for there: 255 gives 00000000000000ff.
std::string hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

std::string describeLine(const DumpLine& l) {
  return l.object + " " + l.field + " " + std::to_string(l.value);
}

}  // namespace

DigestComparison CompareDigestLogs(const DigestLog& a, const DigestLog& b) {
  DigestComparison c;
  // Both logs must have entries, as ReadDigestLog ensures, because back() on an empty vector is
  // undefined. The ends are taken here since the merge may break off early.
  c.endA = a.entries.back().frame;
  c.endB = b.entries.back().frame;
  std::size_t i = 0, j = 0;
  while (i < a.entries.size() && j < b.entries.size()) {
    const DigestEntry& ea = a.entries[i];
    const DigestEntry& eb = b.entries[j];
    // With frames 10, 20, 30 in a and 20, 30 in b, a's 10 is passed over and 20 becomes
    // firstCommon.
    if (ea.frame < eb.frame) {
      ++i;
      continue;
    }
    if (eb.frame < ea.frame) {
      ++j;
      continue;
    }
    if (c.commonFrames == 0) c.firstCommon = ea.frame;
    ++c.commonFrames;
    c.lastCommon = ea.frame;
    if (ea.digest != eb.digest) {
      c.firstDifferingA = ea;
      c.firstDifferingB = eb;
      break;
    }
    c.lastAgreeing = ea.frame;
    ++i;
    ++j;
  }
  if (c.commonFrames == 0)
    throw DesyncInputError(a.name + " and " + b.name + " share no frame (frames " + std::to_string(a.entries.front().frame) +
                           " to " + std::to_string(c.endA) + " and " + std::to_string(b.entries.front().frame) + " to " +
                           std::to_string(c.endB) + "): print digests at the same frames");
  return c;
}

DumpComparison CompareDumps(StateDumpReader& a, StateDumpReader& b) {
  DumpComparison c;
  for (;;) {
    const DumpLine* la = a.Peek();
    const DumpLine* lb = b.Peek();
    if (!la || !lb) break;
    // A frame only one dump holds is skipped whole.
    if (la->frame < lb->frame) {
      // Take destroys the line la points to, so the frame number is kept in f and la is fetched
      // anew on each turn.
      const int f = la->frame;
      while ((la = a.Peek()) && la->frame == f) a.Take();
      continue;
    }
    if (lb->frame < la->frame) {
      const int f = lb->frame;
      while ((lb = b.Peek()) && lb->frame == f) b.Take();
      continue;
    }
    const int frame = la->frame;
    if (c.commonFrames == 0) c.firstCommon = frame;
    ++c.commonFrames;
    c.lastCommon = frame;
    for (;;) {
      la = a.Peek();
      lb = b.Peek();
      const bool inA = la && la->frame == frame;
      const bool inB = lb && lb->frame == frame;
      if (!inA && !inB) break;
      // Lines are matched by their place within the frame, not looked up by name, so an extra
      // object in one dump shows as a difference at its first line. lineNo is left out because
      // equal states may stand on different lines.
      if (inA && inB && la->object == lb->object && la->field == lb->field && la->value == lb->value) {
        a.Take();
        b.Take();
        continue;
      }
      c.differ = true;
      c.frame = frame;
      // At least one side is set here, which the last return of DescribeDumps relies on.
      if (inA) c.a = *la;
      if (inB) c.b = *lb;
      return c;
    }
  }
  if (c.commonFrames == 0) throw DesyncInputError(a.Name() + " and " + b.Name() + " share no frame: dump the same frames");
  return c;
}

std::string DescribeDigests(const DigestComparison& c) {
  std::string s;
  if (c.firstDifferingA) {
    const int f = c.firstDifferingA->frame;
    s += "the digests part at frame " + std::to_string(f) + ": a " + hex(c.firstDifferingA->digest) + ", b " +
         hex(c.firstDifferingB->digest) + "\n";
    // If digests agree at frame 20 and next differ at 30, the range reported is 21 to 30; if 29
    // agrees, frame 30 is named alone.
    if (!c.lastAgreeing)
      s += "they differ at the first frame both logs hold, so the runs differ from their set-up on\n";
    else if (*c.lastAgreeing == f - 1)
      s += "they agree at frame " + std::to_string(f - 1) + ", so the states parted in frame " + std::to_string(f) + "\n";
    else
      s += "they agree at frame " + std::to_string(*c.lastAgreeing) + ", so the states parted in frames " +
           std::to_string(*c.lastAgreeing + 1) + " to " + std::to_string(f) +
           " (digests of every frame, --digest 1, name the one)\n";
    return s;
  }
  s += "the digests agree on every frame both logs hold (" + std::to_string(c.commonFrames) + " frames, " +
       std::to_string(c.firstCommon) + " to " + std::to_string(c.lastCommon) + ")";
  if (c.endA != c.endB)
    s += ", but a ends at frame " + std::to_string(c.endA) + " and b at frame " + std::to_string(c.endB) +
         " (the battles ended apart)";
  s += "\n";
  return s;
}

std::string DescribeDumps(const DumpComparison& c) {
  if (!c.differ)
    return "the state dumps agree on every frame both hold (" + std::to_string(c.commonFrames) + " frames, " +
           std::to_string(c.firstCommon) + " to " + std::to_string(c.lastCommon) + ")\n";
  const std::string at = "the states part at frame " + std::to_string(c.frame) + ": ";
  if (c.a && c.b && c.a->object == c.b->object && c.a->field == c.b->field)
    return at + c.a->object + " " + c.a->field + " is " + std::to_string(c.a->value) + " in a, " +
           std::to_string(c.b->value) + " in b\n";
  if (c.a && c.b)
    return at + "a has " + describeLine(*c.a) + " (line " + std::to_string(c.a->lineNo) + ") where b has " +
           describeLine(*c.b) + " (line " + std::to_string(c.b->lineNo) + ")\n";
  if (c.a) return at + "b's state of the frame ends where a goes on with " + describeLine(*c.a) + "\n";
  return at + "a's state of the frame ends where b goes on with " + describeLine(*c.b) + "\n";
}

}  // namespace HotFix_Common
