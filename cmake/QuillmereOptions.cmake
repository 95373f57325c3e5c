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
target_link_options(qlm_options INTERFACE -static -static-libgcc -static-libstdc++)
