// Fix64::Sqrt against the plain Newton iteration for every raw value its
// exact-root path covers (1 .. 2^36 - 1, with a margin on both sides), then
// against the reference of Reference.h for random values over the whole
// 64-bit range. It runs for several minutes on several cores, so it is a
// program of its own and not a ctest:
//
//   build/gcc-release/tests/fixedpoint/fixedpoint_sqrt_exhaustive [threads] [random count]
//
// Exit status 0 when every value agrees, 1 at the first difference (printed).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Reference.h"
#include "fixedpoint/Fix64.h"

namespace {

using LockStep::Fix64;
using fixref::i64;

// The iteration exactly as the rule states it, for 0 < A < 2^40: there
// S = A * 4096 < 2^52 and every K lies between the root and (4096 + A) / 2,
// so no step wraps or divides by zero and 64-bit arithmetic is the rule's.
i64 literalSqrt(i64 a) {
  const int n = a <= 409600 ? 8 : (a <= 4096000 ? 12 : 16);
  i64 k = (4096 + a) >> 1;
  const i64 s = a * 4096;
  for (int i = 0; i < n; ++i) k = (s / k + k) >> 1;
  return k;
}

fixref::Out actual(i64 a) {
  try {
    return fixref::ok(Fix64::Sqrt(Fix64::FromRaw(a)).m_rawValue);
  } catch (const LockStep::ArithmeticError& e) {
    return fixref::fail(e.what());
  }
}

struct Failure {
  std::mutex lock;
  std::atomic<bool> seen{false};
  i64 value = 0;
  fixref::Out expected, got;
  void report(i64 a, fixref::Out e, fixref::Out g) {
    std::lock_guard guard(lock);
    if (seen.exchange(true)) return;
    value = a;
    expected = std::move(e);
    got = std::move(g);
  }
};

// Runs check(a) for a in [first, last) on `threads` threads, in chunks.
template <class Check>
void forRange(i64 first, i64 last, unsigned threads, Failure& failure, Check check) {
  constexpr i64 kChunk = i64{1} << 22;
  std::atomic<i64> next{first};
  std::atomic<i64> done{0};
  const i64 total = last - first;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (;;) {
        const i64 begin = next.fetch_add(kChunk);
        if (begin >= last || failure.seen) return;
        const i64 end = std::min(last, begin + kChunk);
        for (i64 a = begin; a < end; ++a)
          if (!check(a)) return;
        const i64 d = done.fetch_add(end - begin) + (end - begin);
        if ((d / kChunk) % 128 == 0)
          std::fprintf(stderr, "  %5.1f%%\r", 100.0 * static_cast<double>(d) / static_cast<double>(total));
      }
    });
  for (auto& th : pool) th.join();
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                    : std::max(1u, std::thread::hardware_concurrency() / 2);
  const std::size_t randomCount = argc > 2 ? static_cast<std::size_t>(std::atoll(argv[2])) : 20000000;
  if (threads == 0 || threads > 256) {
    std::fprintf(stderr, "fixedpoint_sqrt_exhaustive: threads must lie between 1 and 256\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  Failure failure;

  // Every value of the exact-root path and 2^24 beyond it, against the
  // literal iteration; the negative side and zero against the reference.
  const i64 limit = LockStep::fixdetail::kExactRootLimit;
  const i64 last = limit + (i64{1} << 24);
  std::printf("every raw value 1 .. %lld on %u threads\n", static_cast<long long>(last - 1), threads);
  forRange(1, last, threads, failure, [&](i64 a) {
    const i64 got = Fix64::Sqrt(Fix64::FromRaw(a)).m_rawValue;
    if (got == literalSqrt(a)) return true;
    failure.report(a, fixref::ok(literalSqrt(a)), fixref::ok(got));
    return false;
  });
  for (i64 a = -100000; a <= 0 && !failure.seen; ++a)
    if (actual(a) != fixref::sqrt(a)) failure.report(a, fixref::sqrt(a), actual(a));
  // The literal iteration is the reference's on a sample of that range too.
  for (i64 a : fixref::randomValues(200000, 0xC0FFEE))
    if (a > 0 && a < last && fixref::sqrt(a) != fixref::ok(literalSqrt(a)) && !failure.seen)
      failure.report(a, fixref::sqrt(a), fixref::ok(literalSqrt(a)));

  // Random values of every magnitude over the whole range (the steps).
  if (!failure.seen) {
    std::printf("%zu random values over the 64-bit range\n", randomCount);
    const std::vector<i64> values = fixref::randomValues(randomCount, 0x5EED36);
    forRange(0, static_cast<i64>(values.size()), threads, failure, [&](i64 i) {
      const i64 a = values[static_cast<std::size_t>(i)];
      const fixref::Out expected = fixref::sqrt(a), got = actual(a);
      if (expected == got) return true;
      failure.report(a, expected, got);
      return false;
    });
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (failure.seen) {
    std::printf("DIFFERENT at raw %lld: expected %lld%s%s, got %lld%s%s\n", static_cast<long long>(failure.value),
                static_cast<long long>(failure.expected.v), failure.expected.err.empty() ? "" : " error ",
                failure.expected.err.c_str(), static_cast<long long>(failure.got.v),
                failure.got.err.empty() ? "" : " error ", failure.got.err.c_str());
    return 1;
  }
  std::printf("Sqrt agrees with the iteration everywhere checked (%.0f s)\n", seconds);
  return 0;
}
