# cmake -DLIST=<screens.json> -DOWN=<data/scenes> -DOUT=<packaged/scenes> -P GenerateScreenScenes.cmake
#
# A scene for every screen of the list, so each screen's scene name opens its
# stub: "<Name>Scene" (scenes/<name>scene.json, lower-cased) for the stub
# "<Name>UI", one object "<Name>UI" carrying the stub. A screen whose scene
# the project writes itself (in OWN) keeps that one and gets none here.
cmake_minimum_required(VERSION 3.25)
file(READ "${LIST}" json)
string(JSON count LENGTH "${json}" screens)
math(EXPR last "${count} - 1")
file(MAKE_DIRECTORY "${OUT}")
foreach(i RANGE ${last})
  string(JSON stub GET "${json}" screens ${i} stub)
  if(NOT stub MATCHES "^([A-Za-z0-9_]+)UI$")
    message(FATAL_ERROR "${LIST}: the stub '${stub}' is not named <Name>UI")
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}scene.json" file)
  if(EXISTS "${OWN}/${file}")
    continue()
  endif()
  set(text "{\"scene\": 1, \"roots\": [{\"name\": \"${stub}\", \"components\": [\"${stub}\"]}]}\n")
  # Written only when it changes, so the packaged folder keeps its times.
  file(CONFIGURE OUTPUT "${OUT}/${file}" CONTENT "${text}" @ONLY)
endforeach()
