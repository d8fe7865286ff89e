# cmake -DLIST=<screens.json> -DHANDWRITTEN=<facade;...> -DOUT=<ScreenFacades.g.cs> -P GenerateScreenFacades.cmake
#
# The sample script assembly's facade for every screen of the list that has
# no hand-written one: it logs its construction, each step and its removal
# (SampleScreenFacade), which is all a screen without content can show.
cmake_minimum_required(VERSION 3.25)
file(READ "${LIST}" json)
get_filename_component(list_name "${LIST}" NAME)
string(JSON count LENGTH "${json}" screens)
set(cs "// Generated from ${list_name} by GenerateScreenFacades.cmake: do not edit.\nusing Ostrelle.Host;\n\n")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON facade GET "${json}" screens ${i} facade)
  if(facade IN_LIST HANDWRITTEN)
    continue()
  endif()
  if(NOT facade MATCHES "^([A-Za-z_]+)\\.([A-Za-z0-9_]+)$")
    message(FATAL_ERROR "${LIST}: '${facade}' is not a namespace-qualified type name")
  endif()
  set(ns "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  string(APPEND cs "namespace ${ns}\n{\n    public class ${name} : SampleScreenFacade\n    {\n")
  string(APPEND cs "        public ${name}(SceneObject root) : base(\"${name}\", root)\n        {\n        }\n    }\n}\n\n")
endforeach()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${cs}" @ONLY)
