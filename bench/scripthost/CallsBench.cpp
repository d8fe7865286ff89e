// The cost of crossing the script boundary on the real runtime: one
// host-to-script call (instance step with an argument, instance step
// without, a delegate), and one script-to-host internal call, measured as a
// loop inside the script. Goal: a host-to-script call under 1 us.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/script/mono/MonoScriptHost.h"

namespace {

using namespace app;

class QuietServices final : public ScriptServices {
 public:
  void Log(std::string_view) override {}
  void LogError(std::string_view) override {}
  void SendNotification(std::string_view, std::string_view) override {}
  bool LoadScene(std::string_view, bool) override { return false; }
  int FrameCount() const override { return 1; }
};

std::vector<std::byte> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// The one runtime of the process, with the bench assembly loaded.
struct Runtime {
  std::shared_ptr<MonoScriptHost> host;
  ScriptType target{nullptr};

  static Runtime& Get() {
    static Runtime runtime = [] {
      Runtime r;
      auto started = MonoScriptHost::Start({OSTRELLE_HOTFIX_DIR, std::make_shared<QuietServices>()});
      if (!started) fail(started.error());
      r.host = started.value();
      auto loaded = r.host->LoadAssembly(readBytes(OSTRELLE_BENCH_ASSEMBLY), "BenchCalls.dll");
      if (!loaded) fail(loaded.error());
      r.target = *r.host->FindType("Bench.Target");
      return r;
    }();
    return runtime;
  }
  ScriptMethod method(const char* name, int parameters) const { return *host->FindMethod(target, name, parameters); }
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr, "bench_scripthost_calls: %s\n", why.c_str());
    std::exit(1);
  }
};

void BM_HostToScriptStep(benchmark::State& state) {
  Runtime& r = Runtime::Get();
  const ScriptObject object = r.host->Construct(r.target).value();
  const ScriptMethod step = r.method("Step", 1);
  for (auto _ : state) benchmark::DoNotOptimize(r.host->Invoke(step, &object, {1}));
}
BENCHMARK(BM_HostToScriptStep);

void BM_HostToScriptTick(benchmark::State& state) {
  Runtime& r = Runtime::Get();
  const ScriptObject object = r.host->Construct(r.target).value();
  const ScriptMethod tick = r.method("Tick", 0);
  for (auto _ : state) benchmark::DoNotOptimize(r.host->Invoke(tick, &object));
}
BENCHMARK(BM_HostToScriptTick);

void BM_HostToScriptDelegate(benchmark::State& state) {
  Runtime& r = Runtime::Get();
  auto made = r.host->Invoke(r.method("Doubler", 0), nullptr);
  const ScriptObject& doubler = std::get<ScriptObject>(made.value());
  for (auto _ : state) benchmark::DoNotOptimize(r.host->InvokeDelegate(doubler, {21}));
}
BENCHMARK(BM_HostToScriptDelegate);

// Items are internal calls; the time per item is the cost of one.
void BM_ScriptToHostInternalCall(benchmark::State& state) {
  Runtime& r = Runtime::Get();
  const ScriptMethod loop = r.method("CallHost", 1);
  const int calls = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(r.host->Invoke(loop, nullptr, {calls}));
  state.SetItemsProcessed(state.iterations() * calls);
  // Seconds per internal call (printed with its SI prefix, "n" for ns).
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * calls,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptToHostInternalCall)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
