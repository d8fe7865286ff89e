// ostrelle-desync: where two runs of one battle parted.

#include <iostream>
#include <string>
#include <vector>

#include "tools/desync/DesyncError.h"
#include "tools/desync/DesyncFinder.h"

namespace {

// The raw string is printed exactly as laid out here, line breaks and indentation included.
const char* kUsage = R"(usage: ostrelle-desync DIGESTS_A DIGESTS_B [DUMP_A DUMP_B]

Compares two runs of one battle and says where they parted.

  DIGESTS_A, DIGESTS_B  the output of each run with --digest N ("digest FRAME
                        HEX" lines; other lines are skipped): names the first
                        frame whose digests differ
  DUMP_A, DUMP_B        each run's state dump ("frame object field value"
                        lines, --dump-every N FILE or --dump FILE): names the
                        first object and field that differ, with both values
  --help                this text

Exit status: 0 the runs agree, 1 they differ, 2 a file is missing or malformed
or the command line is wrong.
)";

}  // namespace

// Arguments are handled from left to right, so whichever comes first, --help or an unknown option,
// decides the exit status. A lone "-" is taken as a file name.
int main(int argc, char** argv) {
  using namespace HotFix_Common;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "ostrelle-desync: unknown option " << arg << " (ostrelle-desync --help lists the options)\n";
      return 2;
    }
    files.push_back(arg);
  }
  // Position gives each file its role: 0 and 1 are the digest logs of a and b, 2 and 3 their dumps
  // in the same order.
  if (files.size() != 2 && files.size() != 4) {
    std::cerr << "ostrelle-desync: needs two digest logs, and optionally two state dumps (got " << files.size()
              << " files)\n";
    return 2;
  }
  try {
    const DigestLog a = ReadDigestLogFile(files[0]);
    const DigestLog b = ReadDigestLogFile(files[1]);
    const DigestComparison digests = CompareDigestLogs(a, b);
    // Agree also fails when the logs end at different frames, so such runs exit with 1 even if
    // every shared digest matches.
    bool differ = !digests.Agree();
    std::string report = "a: " + files[0] + (files.size() == 4 ? " and " + files[2] : "") + "\n" + "b: " + files[1] +
                         (files.size() == 4 ? " and " + files[3] : "") + "\n" + DescribeDigests(digests);
    // The dumps are compared even when the digests agree, and a difference in either sets the
    // status to 1.
    if (files.size() == 4) {
      StateDumpReader dumpA = StateDumpReader::Open(files[2]);
      StateDumpReader dumpB = StateDumpReader::Open(files[3]);
      const DumpComparison dumps = CompareDumps(dumpA, dumpB);
      differ = differ || dumps.differ;
      report += DescribeDumps(dumps);
    }
    // The report is printed once everything has been read. If a dump turns out malformed, stdout
    // stays empty and just the error line appears on stderr.
    std::cout << report;
    return differ ? 1 : 0;
  } catch (const DesyncInputError& e) {
    std::cerr << "ostrelle-desync: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    // Catches other standard exceptions, such as a failed allocation, so that they too end in
    // status 2 and are not mistaken for a difference.
    std::cerr << "ostrelle-desync: " << e.what() << '\n';
    return 2;
  }
}
