# cmake -DINCLUDE=<test program>_include.cmake -P DiscoverTests.cmake
# Lists one test program's cases the way ctest does when it starts, so that
# scripts/test.sh can list all programs in parallel first: ctest lists them one
# after another, a Wine start each. The list file it writes is the one ctest
# then reads; the test commands themselves are ctest's business, not a
# script's, so they are ignored here.
# CMake's lister runs itself when it finds itself in a script; here it is
# only a library the list file includes.
unset(CMAKE_SCRIPT_MODE_FILE)
function(add_test)
endfunction()
function(set_tests_properties)
endfunction()
include(${INCLUDE})
