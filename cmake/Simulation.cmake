# The deterministic simulation: one static library built from the simulation's
# folders. New files join it without editing this list.
file(GLOB_RECURSE OSTRELLE_SIM_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/battle/*.cpp
  ${PROJECT_SOURCE_DIR}/combat/*.cpp
  ${PROJECT_SOURCE_DIR}/maps/*.cpp
  ${PROJECT_SOURCE_DIR}/pathfinding/*.cpp
  ${PROJECT_SOURCE_DIR}/ai/*.cpp)

find_package(nlohmann_json 3 REQUIRED)

add_library(ostrelle_sim STATIC ${OSTRELLE_SIM_SOURCES})
target_include_directories(ostrelle_sim PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ostrelle_sim PUBLIC ostrelle_fixedpoint ostrelle_json ostrelle_wire nlohmann_json::nlohmann_json)
target_compile_features(ostrelle_sim PUBLIC cxx_std_20)
target_compile_definitions(ostrelle_sim PRIVATE OSTRELLE_DEFAULT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
