# ostrelle_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its tests are listed to CTest when ctest runs,
# not at build time, so cross builds and sanitizer builds need no extra step.
function(ostrelle_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "OSTRELLE_DATA=${PROJECT_SOURCE_DIR}/data")
endfunction()

# ostrelle_bench(<name> SOURCES <files...> LIBS <targets...>)
function(ostrelle_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
