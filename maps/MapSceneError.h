#pragma once
// A map scene file that cannot start a battle: missing, malformed, naming an
// unknown or refused grid asset, or describing a grid that cannot be built.
// The message names the file: "Level/MapLevel1.json: <problem>".

#include <string>

#include "fixedpoint/Errors.h"

namespace HotFix_Common {

class MapSceneError : public LockStep::SimError {
 public:
  MapSceneError(std::string file, const std::string& problem)
      : LockStep::SimError(file + ": " + problem), m_file(std::move(file)), m_problem(problem) {}

  const std::string& file() const noexcept { return m_file; }
  const std::string& problem() const noexcept { return m_problem; }

 private:
  std::string m_file;
  std::string m_problem;
};

}  // namespace HotFix_Common
