# Compiler settings shared by every target.
#
# Lockstep clients must compute bit-identical results, so floating-point
# expressions are never contracted into fused multiply-adds and never use
# extended precision, whatever the compiler and optimisation level.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fno-fast-math)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # gcc accepts this for C++ only from version 13; on x86 -mfpmath=sse below
  # already rules out excess precision.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fexcess-precision=standard OSTRELLE_HAS_EXCESS_PRECISION_STANDARD)
  if(OSTRELLE_HAS_EXCESS_PRECISION_STANDARD)
    add_compile_options(-fexcess-precision=standard)
  endif()
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  # SSE2 arithmetic only: no x87 registers with their 80-bit intermediates.
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(OSTRELLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(OSTRELLE_TSAN)
  if(OSTRELLE_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer does not combine with AddressSanitizer: choose one")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(OSTRELLE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang's libFuzzer")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
