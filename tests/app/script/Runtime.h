/*
 * Reads built assemblies, starts the script runtime and turns call results into short text that
 * tests can compare. A test gets a host from startRuntime, loads assemblies into it with
 * loadOrFail, which takes the bytes from readBytes, and passes results through show. Errors
 * surface differently: startRuntime records a failure and returns null, which the caller must
 * check, loadOrFail throws, and show makes the error part of the text.
 */
#pragma once
// Helpers of the runtime tests: the built assemblies, reading them, and
// starting the process's runtime.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/script/mono/MonoScriptHost.h"

namespace app::testing {

namespace fs = std::filesystem;

inline const fs::path kPackagedHotfix = OSTRELLE_HOTFIX_DIR;
inline const fs::path kTestAssemblies = OSTRELLE_TEST_ASSEMBLIES;

inline std::vector<std::byte> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing or empty file is recorded as a failure but does not stop here; the caller receives
  // an empty vector.
  EXPECT_FALSE(chars.empty()) << path;
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

inline std::shared_ptr<MonoScriptHost> startRuntime(std::shared_ptr<ScriptServices> services,
                                                     const fs::path& packaged = kPackagedHotfix) {
  auto started = MonoScriptHost::Start({packaged, std::move(services)});
  if (!started) ADD_FAILURE() << started.error();
  return started ? started.value() : nullptr;
}

inline ScriptAssembly loadOrFail(IScriptHost& host, const fs::path& file, std::string_view name) {
  auto loaded = host.LoadAssembly(readBytes(file), name);
  if (!loaded) throw std::runtime_error(file.string() + ": " + loaded.error());
  return loaded.value();
}

// A result as text, for tables of expected results: "int 6", "text x",
// "object", "none", or "error: ...".
inline std::string show(const ScriptResult<ScriptValue>& result) {
  if (!result) return "error: " + result.error();
  // Each alternative gets its own word, so an int 6 and a long 6 do not compare equal. An empty
  // object handle reads "none", like a call that returns nothing.
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return "none";
        else if constexpr (std::is_same_v<T, bool>) return v ? "bool true" : "bool false";
        else if constexpr (std::is_same_v<T, std::int32_t>) return "int " + std::to_string(v);
        else if constexpr (std::is_same_v<T, std::int64_t>) return "long " + std::to_string(v);
        else if constexpr (std::is_same_v<T, float>) return "float " + std::to_string(v);
        else if constexpr (std::is_same_v<T, double>) return "double " + std::to_string(v);
        else if constexpr (std::is_same_v<T, std::string>) return "text " + v;
        else return v ? "object" : "none";
      },
      result.value());
}

}  // namespace app::testing
