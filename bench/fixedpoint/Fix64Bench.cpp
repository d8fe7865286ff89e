// Fix64 and its vectors against the same loops over int64_t and double.
//
// Every operation runs over arrays of 4096 operands with its results stored
// (so nothing folds away), once per number type; sums and products also run
// as chains where each result feeds the next. The summary after the
// run gives each Fix64 time as a ratio to the double and int64_t loops. The
// "allocs" counter counts heap allocations inside the timed loops: it must
// stay 0. On a busy machine run it with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and the summary takes each loop's fastest repetition.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector3.h"

// ---- Allocation count --------------------------------------------------
// The replaced operator new/delete pair malloc and free; gcc cannot see that
// they belong together once inlined and would warn.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using LockStep::Fix64;
using LockStep::FixVector3;

constexpr std::size_t N = 4096;

struct Vec3d {
  double x, y, z;
};

// The same raw operands for every type: Fix64 raw r, int64_t r, double r / 4096.
template <class T>
T fromRaw(std::int64_t r);
template <>
Fix64 fromRaw<Fix64>(std::int64_t r) { return Fix64::FromRaw(r); }
template <>
std::int64_t fromRaw<std::int64_t>(std::int64_t r) { return r; }
template <>
double fromRaw<double>(std::int64_t r) { return static_cast<double>(r) / 4096.0; }

template <class T>
struct Operands {
  std::vector<T> a, b, positive, angle, nearOne;
  Operands() {
    std::mt19937_64 gen(42);
    auto in = [&](std::int64_t lo, std::int64_t hi) {
      return lo + static_cast<std::int64_t>(gen() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    for (std::size_t i = 0; i < N; ++i) {
      a.push_back(fromRaw<T>(in(-4096000, 4096000)));  // ±1000
      std::int64_t d = in(-409600, 409600);             // ±100, never 0
      b.push_back(fromRaw<T>(d == 0 ? 4096 : d));
      positive.push_back(fromRaw<T>(in(1, 40960000)));  // up to 10000
      angle.push_back(fromRaw<T>(in(-25736 * 4, 25736 * 4)));
      nearOne.push_back(fromRaw<T>(in(4055, 4137)));  // 0.99..1.01: chains stay bounded
    }
  }
};
template <class T>
const Operands<T>& operands() {
  static const Operands<T> o;
  return o;
}

template <class V>
struct VecOperands {
  std::vector<V> a, b;
};
template <class V>
const VecOperands<V>& vecOperands() {
  static const VecOperands<V> o = [] {
    VecOperands<V> v;
    std::mt19937_64 gen(7);
    auto c = [&] { return static_cast<std::int64_t>(gen() % 8192001) - 4096000; };  // ±1000
    for (std::size_t i = 0; i < N; ++i) {
      const std::int64_t r[6] = {c(), c(), c(), c() / 4, c() / 4, c() / 4};
      if constexpr (std::is_same_v<V, FixVector3>) {
        v.a.push_back({Fix64::FromRaw(r[0]), Fix64::FromRaw(r[1]), Fix64::FromRaw(r[2])});
        v.b.push_back({Fix64::FromRaw(r[3]), Fix64::FromRaw(r[4]), Fix64::FromRaw(r[5])});
      } else {
        v.a.push_back({r[0] / 4096.0, r[1] / 4096.0, r[2] / 4096.0});
        v.b.push_back({r[3] / 4096.0, r[4] / 4096.0, r[5] / 4096.0});
      }
    }
    return v;
  }();
  return o;
}

// ---- The operations for each type ----------------------------------------
Fix64 sqrtOf(Fix64 v) { return Fix64::Sqrt(v); }
double sqrtOf(double v) { return std::sqrt(v); }
Fix64 sinOf(Fix64 v) { return Fix64::Sin(v); }
double sinOf(double v) { return std::sin(v); }
Fix64 cosOf(Fix64 v) { return Fix64::Cos(v); }
double cosOf(double v) { return std::cos(v); }
Fix64 atan2Of(Fix64 y, Fix64 x) { return Fix64::Atan2(y, x); }
double atan2Of(double y, double x) { return std::atan2(y, x); }
Fix64 distanceOf(const FixVector3& a, const FixVector3& b) { return FixVector3::Distance(a, b); }
double distanceOf(const Vec3d& a, const Vec3d& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt((dx * dx + dy * dy) + dz * dz);
}
FixVector3 normalizedOf(const FixVector3& v) { return v.GetNormalized(); }
Vec3d normalizedOf(const Vec3d& v) {
  const double s = (v.x * v.x + v.y * v.y) + v.z * v.z;
  if (s == 0) return v;
  const double inv = 1.0 / std::sqrt(s);
  return {v.x * inv, v.y * inv, v.z * inv};
}

// Runs body(i, out) over every element, counting allocations.
template <class Out, class Body>
void runLoop(benchmark::State& state, Body body) {
  std::vector<Out> out(N);
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    for (std::size_t i = 0; i < N; ++i) out[i] = body(i);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = static_cast<double>(g_allocations.load() - before);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

// The int64_t chain grows without bound: wrap (same instruction) rather than overflow.
Fix64 chainProduct(Fix64 a, Fix64 b) { return a * b; }
double chainProduct(double a, double b) { return a * b; }
std::int64_t chainProduct(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Each result feeds the next operation: the latency of one operation.
template <class T, class Step>
void runChain(benchmark::State& state, T start, Step step) {
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    T acc = start;
    for (std::size_t i = 0; i < N; ++i) acc = step(acc, i);
    benchmark::DoNotOptimize(acc);
  }
  state.counters["allocs"] = static_cast<double>(g_allocations.load() - before);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

template <class T>
void AddChain(benchmark::State& s) {
  const auto& o = operands<T>();
  runChain<T>(s, fromRaw<T>(0), [&](T acc, std::size_t i) { return acc + o.a[i]; });
}
template <class T>
void MulChain(benchmark::State& s) {
  const auto& o = operands<T>();
  runChain<T>(s, fromRaw<T>(4096000), [&](T acc, std::size_t i) { return chainProduct(acc, o.nearOne[i]); });
}

template <class T>
void Add(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return o.a[i] + o.b[i]; });
}
template <class T>
void Multiply(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return o.a[i] * o.b[i]; });
}
template <class T>
void Divide(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return o.a[i] / o.b[i]; });
}
template <class T>
void Sqrt(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return sqrtOf(o.positive[i]); });
}
template <class T>
void SinCos(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return sinOf(o.angle[i]) + cosOf(o.angle[i]); });
}
template <class T>
void Atan2(benchmark::State& s) {
  const auto& o = operands<T>();
  runLoop<T>(s, [&](std::size_t i) { return atan2Of(o.a[i], o.b[i]); });
}
template <class V, class T>
void Distance(benchmark::State& s) {
  const auto& o = vecOperands<V>();
  runLoop<T>(s, [&](std::size_t i) { return distanceOf(o.a[i], o.b[i]); });
}
template <class V>
void Normalize(benchmark::State& s) {
  const auto& o = vecOperands<V>();
  runLoop<V>(s, [&](std::size_t i) { return normalizedOf(o.b[i]); });
}

// Registered as "<op>/<type>" so that the summary can pair them.
void registerAll() {
  auto reg = [](const std::string& name, void (*fn)(benchmark::State&)) { benchmark::RegisterBenchmark(name.c_str(), fn); };
  reg("Add/Fix64", Add<Fix64>);
  reg("Add/int64", Add<std::int64_t>);
  reg("Add/double", Add<double>);
  reg("AddChain/Fix64", AddChain<Fix64>);
  reg("AddChain/int64", AddChain<std::int64_t>);
  reg("AddChain/double", AddChain<double>);
  reg("MulChain/Fix64", MulChain<Fix64>);
  reg("MulChain/int64", MulChain<std::int64_t>);
  reg("MulChain/double", MulChain<double>);
  reg("Multiply/Fix64", Multiply<Fix64>);
  reg("Multiply/int64", Multiply<std::int64_t>);
  reg("Multiply/double", Multiply<double>);
  reg("Divide/Fix64", Divide<Fix64>);
  reg("Divide/int64", Divide<std::int64_t>);
  reg("Divide/double", Divide<double>);
  reg("Sqrt/Fix64", Sqrt<Fix64>);
  reg("Sqrt/double", Sqrt<double>);
  reg("SinCos/Fix64", SinCos<Fix64>);
  reg("SinCos/double", SinCos<double>);
  reg("Atan2/Fix64", Atan2<Fix64>);
  reg("Atan2/double", Atan2<double>);
  reg("Distance/Fix64", Distance<FixVector3, Fix64>);
  reg("Distance/double", Distance<Vec3d, double>);
  reg("Normalize/Fix64", Normalize<FixVector3>);
  reg("Normalize/double", Normalize<Vec3d>);
}

// Keeps each run's time per element and prints the ratios at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      // Real time per iteration, in nanoseconds, over N elements.
      const double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit) / static_cast<double>(N);
      // With --benchmark_repetitions the fastest repetition counts: the
      // least disturbed by other work on the machine.
      const auto key = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
      auto& slot = m_times[name.substr(0, slash)][key];
      if (slot == 0 || ns < slot) slot = ns;
      const auto allocs = run.counters.find("allocs");
      if (allocs != run.counters.end() && allocs->second.value != 0) m_allocated = true;
    }
  }
  void Summary() const {
    std::printf("\n%-10s %12s %12s %12s %14s %14s\n", "op", "Fix64 ns", "int64 ns", "double ns", "Fix64/double",
                "Fix64/int64");
    const char* order[] = {"Add", "AddChain", "Multiply", "MulChain", "Divide", "Sqrt", "SinCos", "Atan2", "Distance", "Normalize"};
    for (const char* op : order) {
      const auto it = m_times.find(op);
      if (it == m_times.end()) continue;
      const auto get = [&](const char* type) {
        const auto t = it->second.find(type);
        return t == it->second.end() ? -1.0 : t->second;
      };
      const double fix = get("Fix64"), i64 = get("int64"), dbl = get("double");
      std::printf("%-10s %12.3f ", op, fix);
      if (i64 > 0) std::printf("%12.3f ", i64); else std::printf("%12s ", "-");
      std::printf("%12.3f %14.2f ", dbl, fix / dbl);
      if (i64 > 0) std::printf("%14.2f\n", fix / i64); else std::printf("%14s\n", "-");
    }
    std::printf("heap allocations in timed loops: %s\n", m_allocated ? "SOME (fault)" : "none");
  }

 private:
  std::map<std::string, std::map<std::string, double>> m_times;
  bool m_allocated = false;
};

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
