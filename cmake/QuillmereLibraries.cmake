# One static library per subsystem directory; its sources are every .cpp/.c in
# that directory, headers live beside them. PRECOMPILED names the headers most
# of its sources include: compiled once, they are not read again for every
# source. PRECOMPILED_FROM reuses another library's, compiled with the same
# flags (each compiled header takes some 150 MB of disk). Configuring with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds every source without them: that
# proves each source includes what it uses.
#
# The sources of a library are compiled a few at a time as one source (a unity
# build): each compile otherwise spent a good part of its time loading the
# precompiled headers and generating the same inline code again. Sources that
# share a compile must not both define a file-local name (a static or
# anonymous-namespace helper would clash, or silently become an overload of
# the other's) nor leave a macro defined; a source that cannot share says so
# in a line "// Compiles alone: <why>" (read when configuring). A program now
# links a batch's sources together: a source also compiled into another
# library compiles alone, or both copies would meet. -DQLM_UNITY_BUILD=OFF
# compiles every source on its own, which proves each still compiles alone.
# Sixteen sources a compile: against eight, the libraries need about a
# quarter less processor time.
option(QLM_UNITY_BUILD "Compile a library's sources a few at a time as one source" ON)
set(QLM_UNITY_BATCH 16 CACHE STRING "Library sources compiled together as one source")

function(qlm_subsystem_library target)
  cmake_parse_arguments(ARG "" "PRECOMPILED_FROM" "LINKS;PRECOMPILED" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT sources)
    # A subsystem whose code has not landed yet still gives a linkable library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(CONFIGURE OUTPUT ${empty} CONTENT "// ${target} has no sources yet\n")
    set(sources ${empty})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC qlm_options ${ARG_LINKS})
  if(ARG_PRECOMPILED)
    target_precompile_headers(${target} PRIVATE ${ARG_PRECOMPILED})
  elseif(ARG_PRECOMPILED_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PRECOMPILED_FROM})
  endif()
  if(QLM_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QLM_UNITY_BATCH})
    foreach(source ${sources})
      file(STRINGS ${source} alone_lines REGEX "^// Compiles alone:")
      if(alone_lines)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()
