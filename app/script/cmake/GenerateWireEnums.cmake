# cmake -DPROTO=<NetPacket.proto> -DENUMS=<Name;...> -DNAMESPACE=<C# namespace> -DOUT=<file.g.cs>
#       -P GenerateWireEnums.cmake
#
# The wire schema's enums the scripts see (a room type handed to a script
# method), taken from the schema itself so the numbers cannot drift.
cmake_minimum_required(VERSION 3.25)
file(READ "${PROTO}" proto)
get_filename_component(list_name "${PROTO}" NAME)
set(cs "// Generated from ${list_name} by GenerateWireEnums.cmake: do not edit.\nnamespace ${NAMESPACE}\n{\n")
foreach(enum ${ENUMS})
  if(NOT proto MATCHES "enum ${enum} {([^}]*)}")
    message(FATAL_ERROR "${PROTO}: no enum ${enum}")
  endif()
  string(REGEX MATCHALL "[A-Za-z0-9_]+ = -?[0-9]+" values "${CMAKE_MATCH_1}")
  string(APPEND cs "    public enum ${enum}\n    {\n")
  foreach(value ${values})
    string(APPEND cs "        ${value},\n")
  endforeach()
  string(APPEND cs "    }\n")
endforeach()
string(APPEND cs "}\n")
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${cs}" @ONLY)
