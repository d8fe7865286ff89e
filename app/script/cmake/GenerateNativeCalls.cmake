# cmake -DLIST=<native_calls.json> -DOUT_CS=<Native.g.cs> -DOUT_H=<NativeCalls.g.h>
#       -DOUT_CPP=<NativeCalls.g.cpp> -P GenerateNativeCalls.cmake
#
# Writes, from the one list of host functions the scripts call, the C#
# extern declarations and the C++ side: the declarations of the hand-written
# implementations (namespace app::native, plain C++ types) and the table of
# thunks that convert the runtime's types, keep C++ exceptions out of managed
# frames, and are registered under "<Namespace>.<Class>::<Name>".
cmake_minimum_required(VERSION 3.25)
file(READ "${LIST}" json)
string(JSON ns GET "${json}" namespace)
string(JSON cls GET "${json}" class)
string(JSON count LENGTH "${json}" calls)

# C# type -> runtime ABI type, C++ parameter type, C++ return type.
foreach(row "void|void||void" "bool|MonoBoolean|bool|bool" "int|std::int32_t|std::int32_t|std::int32_t"
            "long|std::int64_t|std::int64_t|std::int64_t" "float|float|float|float"
            "double|double|double|double" "string|MonoString*|const std::string&|std::string")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 cs_type)
  list(GET row 1 abi_${cs_type})
  list(GET row 2 par_${cs_type})
  list(GET row 3 ret_${cs_type})
endforeach()

get_filename_component(list_name "${LIST}" NAME)
set(header "// Generated from ${list_name} by GenerateNativeCalls.cmake: do not edit.")
set(cs "${header}\nusing System.Runtime.CompilerServices;\n\nnamespace ${ns}\n{\n    public static partial class ${cls}\n    {\n")
set(h "#pragma once\n${header}\n\n#include <cstdint>\n#include <span>\n#include <string>\n\n")
string(APPEND h "// The host functions the scripts call, written by hand in NativeCalls.cpp.\nnamespace app::native {\n\n")
set(cpp "${header}\n#include \"NativeCalls.g.h\"\n\n#include \"app/script/mono/NativeCallSupport.h\"\n\nnamespace app::mono {\nnamespace {\n\n")
set(table "")

math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" calls ${i} name)
  string(JSON ret GET "${json}" calls ${i} returns)
  string(JSON doc GET "${json}" calls ${i} doc)
  string(JSON nparams LENGTH "${json}" calls ${i} params)
  if(NOT DEFINED abi_${ret})
    message(FATAL_ERROR "${LIST}: ${name}: unknown return type '${ret}'")
  endif()
  set(cs_params "")
  set(h_params "")
  set(abi_params "")
  set(call_args "")
  if(nparams GREATER 0)
    math(EXPR plast "${nparams} - 1")
    foreach(j RANGE ${plast})
      string(JSON ptype GET "${json}" calls ${i} params ${j} 0)
      string(JSON pname GET "${json}" calls ${i} params ${j} 1)
      if(NOT DEFINED abi_${ptype} OR ptype STREQUAL "void")
        message(FATAL_ERROR "${LIST}: ${name}: unknown parameter type '${ptype}'")
      endif()
      list(APPEND cs_params "${ptype} ${pname}")
      list(APPEND h_params "${par_${ptype}} ${pname}")
      list(APPEND abi_params "${abi_${ptype}} ${pname}")
      list(APPEND call_args "FromManaged(${pname})")
    endforeach()
  endif()
  list(JOIN cs_params ", " cs_params)
  list(JOIN h_params ", " h_params)
  list(JOIN abi_params ", " abi_params)
  list(JOIN call_args ", " call_args)

  string(APPEND cs "        // ${doc}\n        [MethodImpl(MethodImplOptions.InternalCall)]\n")
  string(APPEND cs "        public static extern ${ret} ${name}(${cs_params});\n\n")
  string(APPEND h "// ${doc}\n${ret_${ret}} ${name}(${h_params});\n\n")

  string(APPEND cpp "${abi_${ret}} Thunk${name}(${abi_params}) noexcept {\n  try {\n")
  if(ret STREQUAL "void")
    string(APPEND cpp "    app::native::${name}(${call_args});\n  } catch (...) {\n")
    string(APPEND cpp "    ReportNativeCallFailure(\"${name}\");\n  }\n}\n\n")
  else()
    string(APPEND cpp "    return ToManaged(app::native::${name}(${call_args}));\n  } catch (...) {\n")
    string(APPEND cpp "    ReportNativeCallFailure(\"${name}\");\n    return ${abi_${ret}}{};\n  }\n}\n\n")
  endif()
  string(APPEND table "    {\"${ns}.${cls}::${name}\", reinterpret_cast<const void*>(&Thunk${name})},\n")
endforeach()

string(APPEND cs "    }\n}\n")
string(APPEND h "}  // namespace app::native\n\nnamespace app::mono {\n\nstruct InternalCall {\n  const char* name;\n  const void* function;\n};\n\n")
string(APPEND h "// Every function of the list, under the name the runtime looks it up by.\nstd::span<const InternalCall> GeneratedInternalCalls();\n\n}  // namespace app::mono\n")
string(APPEND cpp "const InternalCall kCalls[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND cpp "std::span<const InternalCall> GeneratedInternalCalls() { return kCalls; }\n\n}  // namespace app::mono\n")

# Rewrite only what changed, so a rerun rebuilds nothing.
foreach(pair "OUT_CS;cs" "OUT_H;h" "OUT_CPP;cpp")
  list(GET pair 0 var)
  list(GET pair 1 content)
  file(CONFIGURE OUTPUT "${${var}}" CONTENT "${${content}}" @ONLY)
endforeach()
