# One static library per subsystem directory; its sources are every .cpp/.c in
# that directory, headers live beside them. PRECOMPILED names the headers most
# of its sources include: compiled once, they are not read again for every
# source. PRECOMPILED_FROM reuses another library's, compiled with the same
# flags (each compiled header takes some 150 MB of disk). Configuring with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds every source without them: that
# proves each source includes what it uses.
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
endfunction()
