# GoogleTest built with the same toolchain, and one test program per *_test.cpp.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
  target_compile_options(${t} PRIVATE -w)
  target_link_libraries(${t} PUBLIC qlm_options)
endforeach()

include(GoogleTest)


# The test programs link with LLVM's linker when it is there: a fraction of
# GNU ld's time, which is most of a full build's.
find_program(QLM_LLD ld.lld)

set(QLM_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests run in")
set(QLM_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh --prefix ${QLM_WINEPREFIX})
set(QLM_PEERS_DIR ${CMAKE_BINARY_DIR}/peers)

# Loopback peers that tests may need; each is a CTest fixture started and
# stopped by tests/support/peers/<name>.sh.
foreach(peer sftp https ftp dropbox google_drive onedrive)
  add_test(NAME peer_${peer}_start
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/peers/${peer}.sh start ${QLM_PEERS_DIR})
  add_test(NAME peer_${peer}_stop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/peers/${peer}.sh stop ${QLM_PEERS_DIR})
  set_tests_properties(peer_${peer}_start PROPERTIES FIXTURES_SETUP peer_${peer} LABELS peers)
  set_tests_properties(peer_${peer}_stop PROPERTIES FIXTURES_CLEANUP peer_${peer} LABELS peers)
endforeach()

# What each test program took in a full run (scripts/test-costs.py): ctest
# starts the costliest first, so no long test begins near the end of a run.
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/test-costs.txt qlm_test_cost_lines REGEX "^[a-z]")
foreach(line ${qlm_test_cost_lines})
  string(REPLACE " " ";" pair "${line}")
  list(GET pair 0 program)
  list(GET pair 1 seconds)
  set(qlm_test_cost_${program} ${seconds})
endforeach()

# qlm_add_tests(<label> LIBS <libraries> [PRECOMPILED <headers>])
# Every <name>_test.cpp below the current directory becomes <label>_<name>, whose
# cases are CTest tests labelled <label>. A test file that needs loopback peers
# says so in a comment line: "// Test peers: sftp https"; one whose cases need
# the pointer, the focus or the screen to themselves says
# "// Test runs alone: <why>" and runs on a private desktop; one that checks
# delays says "// Test needs a quiet machine: <why>" and runs while no other
# test runs.
# The headers most test files of a label include are compiled once, into
# <label>_precompiled, and every test program of the label reuses them: they
# cost more than half of each test file's compile time. A test program whose
# flags differ from that target's falls back to reading the headers.
function(qlm_add_tests label)
  cmake_parse_arguments(ARG "" "" "LIBS;PRECOMPILED" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(precompiled ${label}_precompiled)
  set(precompiled_source ${CMAKE_CURRENT_BINARY_DIR}/${precompiled}.cpp)
  file(CONFIGURE OUTPUT ${precompiled_source} CONTENT "// Only the precompiled headers.\n")
  add_library(${precompiled} OBJECT ${precompiled_source})
  target_link_libraries(${precompiled} PRIVATE ${ARG_LIBS} qlm_testsupport gmock gtest)
  target_precompile_headers(${precompiled} PRIVATE <gtest/gtest.h> ${ARG_PRECOMPILED} <string> <vector>)
  foreach(file ${files})
    get_filename_component(name ${file} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    set(target ${label}_${name})
    add_executable(${target} ${file})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} qlm_testsupport gmock gtest_main)
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${QLM_EMULATOR}")
    if(NOT QLM_DEBUG_INFO)
      target_link_options(${target} PRIVATE -s)
    endif()
    if(QLM_LLD)
      set_target_properties(${target} PROPERTIES RULE_LAUNCH_LINK ${CMAKE_SOURCE_DIR}/cmake/lld-link.sh)
    endif()

    set(fixtures "")
    file(STRINGS ${file} peer_lines REGEX "^// Test peers:")
    foreach(line ${peer_lines})
      string(REGEX REPLACE "^// Test peers:[ ]*" "" peers "${line}")
      string(REPLACE " " ";" peers "${peers}")
      foreach(p ${peers})
        list(APPEND fixtures peer_${p})
      endforeach()
    endforeach()

    # QLM_START_TIMEOUT: scripts/wine-run.sh ends and starts again a program
    # that writes nothing for that long (the start hang it describes).
    set(environment "QLM_PEERS_DIR=${QLM_PEERS_DIR};QLM_SOURCE_DIR=${CMAKE_SOURCE_DIR};QLM_BINARY_DIR=${CMAKE_BINARY_DIR};QLM_START_TIMEOUT=60")
    # Tests that move the pointer, check the foreground window, the focus or
    # the capture, or read the screen must not share a desktop with other
    # window tests: scripts/wine-run.sh gives them a private one each.
    file(STRINGS ${file} alone_lines REGEX "^// Test runs alone:")
    set(props LABELS ${label})
    if(alone_lines)
      string(APPEND environment ";QLM_OWN_DESKTOP=1")
      # With the desktops described to ctest (scripts/test.sh), ctest starts
      # such a test only when a desktop is free and runs others meanwhile.
      list(APPEND props RESOURCE_GROUPS desktops:1)
    endif()
    # Tests that check delays of some hundred milliseconds run while no other
    # test runs: a loaded machine shifts such delays.
    file(STRINGS ${file} quiet_lines REGEX "^// Test needs a quiet machine:")
    if(quiet_lines)
      list(APPEND props RUN_SERIAL TRUE)
    endif()
    # A test program runs all its cases in one process: a Wine start costs
    # about a second, more than most cases. A file whose cases each need a
    # process of their own says "// Test cases need a fresh process: <why>"
    # and becomes one CTest test per case.
    file(STRINGS ${file} fresh_lines REGEX "^// Test cases need a fresh process:")
    if(DEFINED qlm_test_cost_${target})
      set(cost ${qlm_test_cost_${target}})
    else()
      file(STRINGS ${file} case_lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH case_lines cost)
    endif()
    if(fresh_lines)
      list(APPEND props COST ${cost})
      if(fixtures)
        list(APPEND props FIXTURES_REQUIRED ${fixtures})
      endif()
      gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${props} TIMEOUT 120)
      set(lists_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_list_properties.cmake)
      set(script "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n")
      if(fixtures)
        string(APPEND script "  set_tests_properties(\${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED \"${fixtures}\")\n")
      endif()
      string(APPEND script "endif()\n")
      file(WRITE ${lists_script} "${script}")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lists_script})
    else()
      file(STRINGS ${file} case_lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH case_lines cases)
      math(EXPR timeout "120 * (${cases} + 1)")
      if(timeout GREATER 1200)
        set(timeout 1200)
      endif()
      add_test(NAME ${target} COMMAND ${target})
      set_tests_properties(${target} PROPERTIES ${props} TIMEOUT ${timeout} COST ${cost})
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}")
      if(fixtures)
        set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
      endif()
    endif()
  endforeach()
endfunction()
