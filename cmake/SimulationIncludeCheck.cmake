# The simulation's include rule, as a property of the build.
#
# Its headers are named from the repository root ("battle/GameData.h"), so
# its own targets must see the root, and with it every folder. The check sees
# less: it copies the folders the simulation may include (its own,
# fixedpoint/, json/ and net/wire/) into a tree of their own in the build
# folder and preprocesses every simulation source there, with only that tree
# and the generated wire schema to include from. A file that includes a
# header of net/ (other than net/wire/), view/ or app/ finds nothing, by
# name or by a relative path ("../net/UDPManager.h"), and the build fails.
# Preprocessing only (-E): the check costs a fraction of a compile.
find_package(Protobuf REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
set(OSTRELLE_SIM_VISIBLE battle combat maps pathfinding ai fixedpoint json net/wire)
set(OSTRELLE_SIM_CHECK_ROOT ${CMAKE_BINARY_DIR}/sim-include-check)

set(_globs)
foreach(dir ${OSTRELLE_SIM_VISIBLE})
  list(APPEND _globs ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
endforeach()
file(GLOB_RECURSE _visible CONFIGURE_DEPENDS ${_globs})

set(_staged_sources)
set(_staged_all)
foreach(file ${_visible})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
  set(copy ${OSTRELLE_SIM_CHECK_ROOT}/${rel})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file} VERBATIM)
  list(APPEND _staged_all ${copy})
  if(rel MATCHES "\\.cpp$" AND NOT rel MATCHES "^(fixedpoint|json|net/wire)/")
    list(APPEND _staged_sources ${copy})
  endif()
endforeach()

add_custom_target(ostrelle_sim_headers_staged DEPENDS ${_staged_all})
add_library(ostrelle_sim_include_check OBJECT ${_staged_sources})
add_dependencies(ostrelle_sim_include_check ostrelle_sim_headers_staged ostrelle_wire)
target_compile_options(ostrelle_sim_include_check PRIVATE -E)
target_compile_features(ostrelle_sim_include_check PRIVATE cxx_std_20)
target_include_directories(ostrelle_sim_include_check PRIVATE ${OSTRELLE_SIM_CHECK_ROOT}
  ${CMAKE_BINARY_DIR}/generated)  # the wire schema (net/wire/CMakeLists.txt)
# Third-party headers only: none of these targets brings the repository root.
target_include_directories(ostrelle_sim_include_check SYSTEM PRIVATE
  $<TARGET_PROPERTY:nlohmann_json::nlohmann_json,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:protobuf::libprotobuf,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ostrelle_sim_include_check PRIVATE OSTRELLE_DEFAULT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
