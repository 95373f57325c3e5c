# Programs link with LLVM's linker when it is there: GNU ld takes about ten
# times as long for each of them (twenty seconds for the program and the
# largest benchmarks), the longest steps of a build whose objects come from
# the compiler cache. cmake/lld-link.sh runs the compiler driver's own link
# command with it; the rule for linking a program, inherited by every folder,
# goes through it.
find_program(QLM_LLD ld.lld)
if(QLM_LLD)
  set(CMAKE_CXX_LINK_EXECUTABLE "${PROJECT_SOURCE_DIR}/cmake/lld-link.sh ${CMAKE_CXX_LINK_EXECUTABLE}")
endif()
