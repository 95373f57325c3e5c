# Compiler settings every target of the program shares.
add_library(qlm_options INTERFACE)
target_compile_definitions(qlm_options INTERFACE
  UNICODE _UNICODE
  # Windows CRT printf rules: %s is wide in wide functions, %S narrow, %I64d.
  __USE_MINGW_ANSI_STDIO=0
  _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800
  NOMINMAX
  $<$<CONFIG:Debug>:_DEBUG>
  $<$<NOT:$<CONFIG:Debug>>:NDEBUG>)
target_compile_options(qlm_options INTERFACE
  -Wall -Wextra
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-unused-parameter>)
target_link_options(qlm_options INTERFACE -static -static-libgcc -static-libstdc++
  # Sections start on page boundaries in the file as in memory, so the loader
  # can map the image instead of reading it into fresh memory at every start
  # (under Wine about 0.3 s of system time for a 20 MB test program).
  -Wl,--file-alignment=0x1000)

# Debug information: the test programs are stripped (a few hundred programs of
# some 50 MB each would fill a build machine's disk), so by default nothing is
# compiled with it — it only cost compile time and disk. QLM_DEBUG_INFO=ON
# builds the libraries, the program and the test programs with it, to debug one.
option(QLM_DEBUG_INFO "Build with debug information" OFF)
if(NOT QLM_DEBUG_INFO)
  foreach(lang C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
      string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
endif()

# A compiler cache (ccache, when installed) keeps every compile's result under
# the cache folder outside the checkout, so a build of a fresh clone at the
# same place compiles only what changed since an earlier build on the
# machine. scripts/env.sh points it at the cache folder and lets it reuse the
# precompiled headers.
find_program(QLM_CCACHE ccache)
option(QLM_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(QLM_CCACHE AND QLM_COMPILER_CACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QLM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QLM_CCACHE})
endif()
