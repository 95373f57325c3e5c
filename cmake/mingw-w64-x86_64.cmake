# Cross-compiles for 64-bit Windows with the MinGW-w64 posix-threads compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QLM_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${QLM_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QLM_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${QLM_TRIPLE}-windres)
# The archiver: LLVM's when it is there. GNU ar takes seconds to write the
# symbol index of one of the large libraries, and the library rule writes it
# twice (ar, then ranlib); LLVM's takes a fraction of a second.
find_program(QLM_LLVM_AR llvm-ar)
find_program(QLM_LLVM_RANLIB llvm-ranlib)
if(QLM_LLVM_AR AND QLM_LLVM_RANLIB)
  set(CMAKE_AR     ${QLM_LLVM_AR} CACHE FILEPATH "")
  set(CMAKE_RANLIB ${QLM_LLVM_RANLIB} CACHE FILEPATH "")
else()
  set(CMAKE_AR     ${QLM_TRIPLE}-ar CACHE FILEPATH "")
  set(CMAKE_RANLIB ${QLM_TRIPLE}-ranlib CACHE FILEPATH "")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${QLM_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine through our wrapper (tests, gtest discovery).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
