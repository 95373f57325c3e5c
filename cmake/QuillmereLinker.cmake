# Programs link with LLVM's linker when it is there: GNU ld takes about ten
# times as long for each of them (twenty seconds for the program and the
# largest benchmarks), the longest steps of a build whose objects come from
# the compiler cache. cmake/lld-link.sh runs the compiler driver's own link
# command with it.
find_program(QLM_LLD ld.lld)

function(qlm_link_with_lld target)
  if(QLM_LLD)
    set_target_properties(${target} PROPERTIES RULE_LAUNCH_LINK ${PROJECT_SOURCE_DIR}/cmake/lld-link.sh)
  endif()
endfunction()
