# Third-party libraries built by scripts/deps.sh into a cache outside the checkout.
# QLM_DEPS_PREFIX names that prefix (include/ and lib/).
set(QLM_DEPS_PREFIX "$ENV{QLM_DEPS_PREFIX}" CACHE PATH "Prefix of the MinGW builds of SQLite, OpenSSL, libssh2 and libcurl")
# QLM_DEPS_BUILDING (environment): the prefix is still being built; what needs
# none of it may be built meanwhile (scripts/env.sh).
if(NOT QLM_DEPS_PREFIX OR (NOT EXISTS ${QLM_DEPS_PREFIX}/lib/libsqlite3.a AND NOT "$ENV{QLM_DEPS_BUILDING}"))
  message(FATAL_ERROR "Dependencies not found in '${QLM_DEPS_PREFIX}': run scripts/deps.sh and pass its prefix as QLM_DEPS_PREFIX")
endif()
set(QLM_MINGW_LIB /usr/x86_64-w64-mingw32/lib)

add_library(qlm_sqlite3 STATIC IMPORTED GLOBAL)
set_target_properties(qlm_sqlite3 PROPERTIES
  IMPORTED_LOCATION ${QLM_DEPS_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${QLM_DEPS_PREFIX}/include)

add_library(qlm_zlib STATIC IMPORTED GLOBAL)
set_target_properties(qlm_zlib PROPERTIES IMPORTED_LOCATION ${QLM_MINGW_LIB}/libz.a)

# OpenSSL: libcrypto, the cryptography of libssh2 and libcurl, and libssl,
# libcurl's TLS.
add_library(qlm_crypto STATIC IMPORTED GLOBAL)
set_target_properties(qlm_crypto PROPERTIES
  IMPORTED_LOCATION ${QLM_DEPS_PREFIX}/lib/libcrypto.a
  INTERFACE_LINK_LIBRARIES "ws2_32;crypt32;gdi32;advapi32;user32;bcrypt")

add_library(qlm_ssl STATIC IMPORTED GLOBAL)
set_target_properties(qlm_ssl PROPERTIES
  IMPORTED_LOCATION ${QLM_DEPS_PREFIX}/lib/libssl.a
  INTERFACE_LINK_LIBRARIES qlm_crypto)

add_library(qlm_ssh2 STATIC IMPORTED GLOBAL)
set_target_properties(qlm_ssh2 PROPERTIES
  IMPORTED_LOCATION ${QLM_DEPS_PREFIX}/lib/libssh2.a
  INTERFACE_INCLUDE_DIRECTORIES ${QLM_DEPS_PREFIX}/include
  INTERFACE_LINK_LIBRARIES "qlm_crypto;qlm_zlib;ws2_32")

add_library(qlm_curl STATIC IMPORTED GLOBAL)
set_target_properties(qlm_curl PROPERTIES
  IMPORTED_LOCATION ${QLM_DEPS_PREFIX}/lib/libcurl.a
  INTERFACE_INCLUDE_DIRECTORIES ${QLM_DEPS_PREFIX}/include
  INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB
  INTERFACE_LINK_LIBRARIES "qlm_ssl;qlm_zlib;bcrypt;advapi32;crypt32;ws2_32")
