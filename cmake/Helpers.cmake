# ostrelle_test(<name> [WINDOWED] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its tests are listed to CTest when ctest runs,
# not at build time, so cross builds and sanitizer builds need no extra step.
# WINDOWED tests open a real window: they carry the ctest label "windowed"
# (scripts/test runs ctest under Xvfb) and skip themselves without a display.
function(ostrelle_test name)
  cmake_parse_arguments(T "WINDOWED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(labels "")
  if(T_WINDOWED)
    set(labels LABELS windowed)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "OSTRELLE_DATA=${PROJECT_SOURCE_DIR}/data" ${labels})
endfunction()

# ostrelle_bench(<name> SOURCES <files...> LIBS <targets...>)
function(ostrelle_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
