# GoogleTest built with the same toolchain, and the test programs: one per
# test folder, each *_test.cpp a CTest test of its own.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
  target_compile_options(${t} PRIVATE -w)
  target_link_libraries(${t} PUBLIC qlm_options)
endforeach()

include(GoogleTest)

set(QLM_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests run in")
set(QLM_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh --prefix ${QLM_WINEPREFIX})
set(QLM_PEERS_DIR ${CMAKE_BINARY_DIR}/peers)

# Loopback peers that tests may need; each is a CTest fixture started and
# stopped by tests/support/peers/<name>.sh.
foreach(peer sftp https ftp vsftpd dropbox google_drive onedrive)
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


# The test files of a folder are compiled into one program: a program per
# file cost a link and the fixed part of a compile (the precompiled headers
# read, GoogleTest's and the libraries' inline code generated) for each of
# several hundred files. The files are compiled a few at a time as one source
# (a unity build), so they must not both define a name at file level; a file
# that cannot share its source says "// Test compiles alone: <why>".
# Sixteen files a source: most of a test compile is generating the library
# and GoogleTest inline code its files use, once per source; against eight,
# the test sources need about a fifth less processor time (each compile
# needs up to 0.9 GB of memory).
option(QLM_TEST_UNITY_BUILD "Compile a test program's files a few at a time as one source" ON)
set(QLM_TEST_UNITY_BATCH 16 CACHE STRING "Test files compiled together as one source")

# qlm_test_program(<program> FILES <test files> [SOURCES <more sources>])
# Test files that need something the rest of their folder must not have (a
# resource script of their own) go into a program of their own, with those
# sources; call before qlm_add_tests. A single file whose process would differ
# in a program with others (objects made before main, a global test
# environment, settings keyed by the program's name) says so in a comment
# line "// Test program of its own: <why>" and is built alone.
function(qlm_test_program program)
  cmake_parse_arguments(ARG "" "" "FILES;SOURCES" ${ARGN})
  foreach(file ${ARG_FILES})
    get_filename_component(path ${file} ABSOLUTE)
    set_property(GLOBAL PROPERTY qlm_test_program_of_${path} ${program})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY qlm_test_program_sources_${program} ${ARG_SOURCES})
endfunction()

# qlm_test_target(<variable> <test>): the program that holds the test
# <label>_<name> (for dependencies and sources a test file needs).
function(qlm_test_target variable test)
  get_property(program GLOBAL PROPERTY qlm_test_target_${test})
  if(NOT program)
    message(FATAL_ERROR "No test program holds the test ${test}")
  endif()
  set(${variable} ${program} PARENT_SCOPE)
endfunction()

# qlm_test_filter(<file> <program> <variable>): the --gtest_filter that selects
# exactly the cases of one test file: its suites (TEST, TEST_F) and its
# instantiated parameterized suites (TEST_P with INSTANTIATE_TEST_SUITE_P,
# named "<prefix>/<suite>"). Two files of one program with the same suite name
# would run each other's cases: configuring stops with the two names.
function(qlm_test_filter file program variable)
  file(STRINGS ${file} lines REGEX "^TEST(_F|_P)?\\(")
  set(suites "")
  set(parameterized "")
  foreach(line ${lines})
    string(REGEX MATCH "^TEST(_F|_P)?\\(([A-Za-z0-9_]+)" match "${line}")
    if(CMAKE_MATCH_1 STREQUAL "_P")
      list(APPEND parameterized ${CMAKE_MATCH_2})
    else()
      list(APPEND suites ${CMAKE_MATCH_2})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES parameterized)
  file(READ ${file} text)
  string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P\\([ \t\r\n]*[A-Za-z0-9_]*[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+"
         instantiations "${text}")
  foreach(instantiation ${instantiations})
    string(REGEX REPLACE "^INSTANTIATE_TEST_SUITE_P\\([ \t\r\n]*([A-Za-z0-9_]*)[ \t\r\n]*,[ \t\r\n]*([A-Za-z0-9_]+)$"
           "\\1;\\2" parts "${instantiation}")
    list(GET parts 0 prefix)
    list(GET parts 1 suite)
    if(NOT suite IN_LIST parameterized)
      message(FATAL_ERROR "${file}: ${suite} is instantiated but has no TEST_P in this file")
    endif()
    list(APPEND instantiated ${suite})
    if(prefix)
      list(APPEND suites ${prefix}/${suite})
    else()
      list(APPEND suites ${suite})
    endif()
  endforeach()
  foreach(suite ${parameterized})
    if(NOT suite IN_LIST instantiated)
      message(FATAL_ERROR "${file}: the parameterized suite ${suite} is not instantiated in this file")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(NOT suites)
    message(FATAL_ERROR "${file}: no test cases found")
  endif()
  set(patterns "")
  foreach(suite ${suites})
    get_property(owner GLOBAL PROPERTY qlm_test_suite_${program}_${suite})
    if(owner AND NOT owner STREQUAL file)
      message(FATAL_ERROR "The test suite ${suite} is in ${owner} and in ${file}, which are compiled into one "
                          "program (${program}): rename one of them, or each file would run the other's cases")
    endif()
    set_property(GLOBAL PROPERTY qlm_test_suite_${program}_${suite} ${file})
    list(APPEND patterns "${suite}.*")
  endforeach()
  list(JOIN patterns ":" filter)
  set(${variable} ${filter} PARENT_SCOPE)
endfunction()

# qlm_add_tests(<label> LIBS <libraries> [PRECOMPILED <headers>])
# Every <name>_test.cpp below the current directory becomes the CTest test
# <label>_<name>, labelled <label>: a run of its folder's program
# (<label>_tests, or <label>_<folder>_tests for a sub-folder) with a filter
# that selects the file's cases, so each file still runs in a process of its
# own. A test file that needs loopback peers says so in a comment line:
# "// Test peers: sftp https"; one whose cases need the pointer, the focus or
# the screen to themselves says why in a line "// Test runs alone: <why>"
# (every test runs on a private desktop, see below); one that checks delays
# says "// Test needs a quiet machine: <why>" and runs while no other test
# runs.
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

  # Which program each file goes into.
  set(programs "")
  foreach(file ${files})
    get_filename_component(name ${file} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    get_property(program GLOBAL PROPERTY qlm_test_program_of_${file})
    file(STRINGS ${file} own_lines REGEX "^// Test program of its own:")
    if(own_lines)
      if(program)
        message(FATAL_ERROR "${file} has a program of its own and is also listed for ${program}")
      endif()
      set(program ${label}_${name})
    elseif(NOT program)
      if(folder)
        string(REPLACE "/" "_" program ${label}_${folder}_tests)
      else()
        set(program ${label}_tests)
      endif()
    endif()
    if(NOT program IN_LIST programs)
      list(APPEND programs ${program})
      set(files_${program} "")
    endif()
    list(APPEND files_${program} ${file})
    get_property(program_folder GLOBAL PROPERTY qlm_test_folder_${program})
    if(program_folder AND NOT program_folder STREQUAL "/${folder}")
      message(FATAL_ERROR "The test program ${program} takes files of two folders (${program_folder} and /${folder})")
    endif()
    set_property(GLOBAL PROPERTY qlm_test_folder_${program} "/${folder}")
    set_property(GLOBAL PROPERTY qlm_test_target_${label}_${name} ${program})
  endforeach()
  set_property(GLOBAL PROPERTY qlm_test_programs_${label} ${programs})

  foreach(program ${programs})
    get_property(sources GLOBAL PROPERTY qlm_test_program_sources_${program})
    add_executable(${program} ${files_${program}} ${sources})
    target_link_libraries(${program} PRIVATE ${ARG_LIBS} qlm_testsupport gmock gtest_main)
    target_precompile_headers(${program} REUSE_FROM ${precompiled})
    set_target_properties(${program} PROPERTIES CROSSCOMPILING_EMULATOR "${QLM_EMULATOR}")
    if(QLM_TEST_UNITY_BUILD)
      set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QLM_TEST_UNITY_BATCH})
      # A test file's fixtures live in an unnamed namespace; once the file
      # is included into a batch, GCC takes each test class made from them
      # for a header's class with a base of internal linkage (hundreds of
      # warnings that say nothing of the code).
      target_compile_options(${program} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
    if(NOT QLM_DEBUG_INFO)
      target_link_options(${program} PRIVATE -s)
    endif()
  endforeach()

  foreach(file ${files})
    get_filename_component(name ${file} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    set(target ${label}_${name})
    qlm_test_target(program ${target})
    qlm_test_filter(${file} ${program} filter)
    # Building the test's name builds its program (--target <label>_<name>).
    if(NOT target STREQUAL program)
      add_custom_target(${target})
      add_dependencies(${target} ${program})
    endif()
    file(STRINGS ${file} alone_compile_lines REGEX "^// Test compiles alone:")
    if(alone_compile_lines)
      set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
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
    # Every test runs on a private desktop of its own, handed out by ctest
    # when scripts/test.sh describes the desktops (--resource-spec-file),
    # which then starts a test only when one is free. A test that moves the
    # pointer, checks the foreground window, the focus or the capture, or
    # reads the screen says why in a line "// Test runs alone: <why>".
    set(props LABELS ${label} RESOURCE_GROUPS desktops:1)
    # Tests that check delays of some hundred milliseconds run while no other
    # kind of test runs (a loaded machine shifts such delays): they are
    # labelled "quiet", and scripts/test.sh runs them together after the
    # others.
    file(STRINGS ${file} quiet_lines REGEX "^// Test needs a quiet machine:")
    # A test file runs all its cases in one process: a Wine start costs
    # about a second, more than most cases. A file whose cases each need a
    # process of their own says "// Test cases need a fresh process: <why>"
    # and becomes one CTest test per case.
    file(STRINGS ${file} fresh_lines REGEX "^// Test cases need a fresh process:")
    if(quiet_lines AND fresh_lines)
      message(FATAL_ERROR "${file}: a test that needs a quiet machine runs its cases in one process")
    endif()
    file(STRINGS ${file} case_lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH case_lines cases)
    if(DEFINED qlm_test_cost_${target})
      set(cost ${qlm_test_cost_${target}})
    else()
      set(cost ${cases})
    endif()
    if(fresh_lines)
      # The longest cases (a hundred skin switches, two hundred paints of
      # each kind) take over a minute on a quiet machine, twice that on a
      # loaded or small one.
      set(timeout 300)
    elseif(DEFINED qlm_test_cost_${target})
      # Ten times its usual time, at least three minutes: a program that
      # hangs holds its desktop (and, started late, the whole run) that long.
      string(REGEX REPLACE "\\..*" "" whole_seconds ${cost})
      math(EXPR timeout "10 * ${whole_seconds}")
      if(timeout LESS 180)
        set(timeout 180)
      endif()
    else()
      math(EXPR timeout "120 * (${cases} + 1)")
      if(timeout GREATER 600)
        set(timeout 600)
      endif()
    endif()
    # QLM_TIME_LIMIT: scripts/wine-run.sh ends a program that runs that
    # long, a little before ctest's time-out would end the script, so that
    # the program's output until then is still shown.
    math(EXPR time_limit "${timeout} - 20")
    string(APPEND environment ";QLM_TIME_LIMIT=${time_limit}")
    if(fresh_lines)
      list(APPEND props COST ${cost})
      if(fixtures)
        list(APPEND props FIXTURES_REQUIRED ${fixtures})
      endif()
      gtest_discover_tests(${program}
        TEST_FILTER ${filter}
        TEST_LIST ${target}_TESTS
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${props} TIMEOUT ${timeout})
      set(lists_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_list_properties.cmake)
      set(script "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n")
      if(fixtures)
        string(APPEND script "  set_tests_properties(\${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED \"${fixtures}\")\n")
      endif()
      string(APPEND script "endif()\n")
      file(WRITE ${lists_script} "${script}")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lists_script})
    else()
      add_test(NAME ${target} COMMAND ${program} --gtest_filter=${filter})
      set_tests_properties(${target} PROPERTIES ${props} TIMEOUT ${timeout} COST ${cost})
      if(quiet_lines)
        set_property(TEST ${target} APPEND PROPERTY LABELS quiet)
      endif()
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}")
      if(fixtures)
        set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
      endif()
    endif()
  endforeach()
endfunction()
