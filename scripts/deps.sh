#!/usr/bin/env bash
# Builds the static MinGW-w64 libraries Quillmere links (SQLite, OpenSSL's
# libssl and libcrypto, libssh2 and libcurl on them) from Debian's source
# packages into a cache outside the checkout: each package with Debian's own
# patches (its security fixes) and then ours (deps-patches/), in release form
# (NDEBUG: no assert can end the program). Prints the prefix (include/, lib/,
# and MANIFEST, which names each package's version and patches) as its last
# line; the log names them too. A second run with the same sources and
# options reuses the cache at once.
#
# --announce FILE: FILE receives the prefix as soon as its folders exist, long
# before a build of them ends, so that a build of what needs none of them can
# be configured and started beside this one (scripts/env.sh).
set -euo pipefail
announce=""
if [ "${1:-}" = "--announce" ]; then announce=$2; fi
here=$(cd "$(dirname "$0")" && pwd)
cache=${QLM_CACHE:-/var/cache/quillmere}
host=x86_64-w64-mingw32
mingw=/usr/$host
jobs=$(nproc)
log() { echo "deps: $*" >&2; }

# One index update, after both source lists below are in place: each update
# reads every index again (about 10 s on a fresh machine).
sources_changed=""

# Debian's source packages must be reachable for apt-get source.
ensure_deb_src() {
  local f=/etc/apt/sources.list.d/debian.sources
  if [ -f "$f" ] && ! grep -q '^Types:.*deb-src' "$f"; then
    sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
    sources_changed=1
  # grep reads to the end: with -q it would stop early and the listing's
  # broken pipe would count as "no sources" under pipefail.
  elif ! apt-cache showsrc sqlite3 2>/dev/null | grep '^Version' >/dev/null; then
    sources_changed=1
  fi
}

# The archive address this machine's apt sources use for a suite, as apt
# itself reads them (one-line and deb822 files alike).
archive_of() {
  apt-get update --print-uris 2>/dev/null | sed -n "s|^'\(.*\)/dists/$1/InRelease'.*|\1|p" | head -n1
}

# libssh2 1.11 (rsa-sha2 host keys, RSA user keys) comes from Debian's next
# release; only its sources are listed, nothing installs from it. They come
# from the archives this release's packages come from, so a machine set up
# with another mirror builds from that.
ensure_next_release_src() {
  local f=/etc/apt/sources.list.d/quillmere-trixie-src.sources release main security wanted
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  main=$(archive_of "$release")
  security=$(archive_of "$release-security")
  [ -n "$main" ] && [ -n "$security" ] ||
    { log "no apt source for $release and $release-security to take the archive addresses from"; exit 1; }
  wanted=$(cat <<SRC
Types: deb-src
URIs: $main
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $security
Suites: trixie-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
)
  [ -f "$f" ] && [ "$(cat "$f")" = "$wanted" ] && return 0
  echo "$wanted" > "$f"
  sources_changed=1
}

ensure_deb_src
ensure_next_release_src
[ -z "$sources_changed" ] || apt-get update -qq
# The source versions of a package whose upstream version begins so, newest first.
series() { apt-cache showsrc "$1" | awk '/^Version:/{print $2}' | grep -E "^$2" | sort -Vru; }
declare -A upstream=([sqlite3]='3\.40\.' [openssl]='3\.0\.' [libssh2]='1\.11\.' [curl]='7\.88\.')
versions=$(for p in sqlite3 openssl libssh2 curl; do echo "$p $(series "$p" "${upstream[$p]}" | head -n1)"; done)
patch_text() { [ -d "$here/deps-patches" ] && find "$here/deps-patches" -type f | sort | xargs -r cat; true; }
key=$( { echo "$versions"; cat "$0"; patch_text; } | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
mkdir -p "$cache"
# One build of a cache folder at a time: checkouts building side by side would
# otherwise empty each other's work folder. The lock ends with this script.
exec 8>"$cache/deps-$key.lock"
if [ ! -f "$prefix/.complete" ] && ! flock -n 8; then
  log "waiting for another build of $prefix"
  flock 8
fi
if [ -f "$prefix/.complete" ]; then
  log "reusing $prefix"
  [ -z "$announce" ] || echo "$prefix" >"$announce"
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
[ -z "$announce" ] || echo "$prefix" >"$announce"
cd "$work"

# A source package's files: <package>_<version without epoch>.dsc and
# .debian.tar.*, and the original tarball of its upstream version.
plain() { echo "${1#*:}"; }
fetched() { # fetched <package> <version>: whether Debian's part of it is here
  ls "$1_$(plain "$2")".dsc "$1_$(plain "$2")".debian.tar.* >/dev/null 2>&1
}
log "fetching sources"
# One call for the four: each call reads the whole source index again.
apt-get source --download-only $(echo "$versions" | awk '{print $1 "=" $2}') >"$work/fetch.log" 2>&1 || true
# Every package is built with its distribution's fixes: when the picked
# version's Debian archive is not to be had (the archive no longer serves it:
# "404"), the newest version of the same series whose archive is takes its
# place. Anything else that keeps an archive away fails the build.
declare -A built replaced
for p in sqlite3 openssl libssh2 curl; do
  picked=$(echo "$versions" | awk -v p="$p" '$1 == p {print $2}')
  v=$picked
  if ! fetched "$p" "$v"; then
    grep -qE "/${p}_[^ ]* +404" "$work/fetch.log" ||
      { cat "$work/fetch.log" >&2; log "Debian's archive of $p $v could not be fetched"; exit 1; }
    v=""
    for older in $(series "$p" "${upstream[$p]}" | tail -n +2); do
      apt-get source --download-only "$p=$older" >"$work/fetch-$p.log" 2>&1 || true
      if fetched "$p" "$older"; then v=$older; break; fi
    done
    [ -n "$v" ] || { log "no version of $p ${upstream[$p]//\\/} with its Debian archive to fetch"; exit 1; }
    log "$p $picked: its Debian archive is not to be had; building $v"
    replaced[$p]=$picked
  fi
  built[$p]=$v
done

# What Debian itself leaves out of a build like ours: curl's OpenSSL build
# (debian/rules) takes the series without its last two patches, which are
# for the GnuTLS and NSS builds.
declare -A debian_left_out=([curl]="90_gnutls.patch 99_nss.patch")

# apply_patch <tree> <file> [options]: applies one patch exactly (no fuzz),
# as dpkg-source does; one that does not apply fails the build.
apply_patch() {
  local tree=$1 file=$2 strip=-p1
  shift 2
  [[ " $* " =~ \ (-p[0-9]+)\  ]] && strip=${BASH_REMATCH[1]}
  [ -f "$file" ] || { log "patch $file is missing"; exit 1; }
  patch -d "$tree" "$strip" --batch --forward --fuzz=0 --no-backup-if-mismatch -s <"$file" >&2 ||
    { log "patch $file does not apply"; exit 1; }
}

# unpack <package> -> its source tree: the original tarball, Debian's patches
# (debian/patches/series, in order), then ours (deps-patches/<package>). The
# package's part of the manifest goes to manifest-<package>.
unpack() {
  local p=$1 v=${built[$1]} upstream_version tarball tree=$work/src-$1 name opts
  local -a distribution=() own=()
  upstream_version=$(plain "$v"); upstream_version=${upstream_version%-*}
  tarball=$(ls "${p}_$upstream_version".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1)
  [ -n "$tarball" ] || { log "no original tarball for $p $v"; exit 1; }
  mkdir -p "$tree"
  tar -xf "$tarball" -C "$tree" --strip-components=1
  tar -xf "${p}_$(plain "$v")".debian.tar.* -C "$tree"
  [ -f "$tree/debian/patches/series" ] || { log "$p $v has no debian/patches/series"; exit 1; }
  for name in ${debian_left_out[$p]:-}; do
    grep -qx "$name" "$tree/debian/patches/series" ||
      { log "$p $v: $name is no longer in Debian's series; see how debian/rules builds it"; exit 1; }
  done
  while read -r name opts; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ " ${debian_left_out[$p]:-} " == *" $name "* ]] && continue
    apply_patch "$tree" "$tree/debian/patches/$name" $opts
    distribution+=("debian/patches/$name")
  done <"$tree/debian/patches/series"
  for name in "$here/deps-patches/$p"/*.patch; do
    [ -f "$name" ] || continue
    apply_patch "$tree" "$name"
    own+=("deps-patches/$p/$(basename "$name")")
  done
  log "$p $v: ${#distribution[@]} distribution patches applied, ${#own[@]} own patches applied"
  {
    echo "$p $v: ${#distribution[@]} distribution patches, ${#own[@]} own patches"
    [ -z "${replaced[$p]:-}" ] || echo "  (in place of ${replaced[$p]}, whose Debian archive could not be fetched)"
    printf '  %s\n' "${distribution[@]}" "${own[@]}"
  } >"$work/manifest-$p"
  echo "$tree"
}

build_sqlite() {
  local src; src=$(unpack sqlite3)
  log "building SQLite"
  # The amalgamation comes from the source tree's own makefile for a plain
  # Linux host: the same sqlite3.c as after ./configure, without its checks.
  # Serialized threading mode: the connection is shared by the UI thread and workers.
  (cd "$src" && make -f Makefile.linux-gcc TOP=. sqlite3.c >/dev/null \
   && $host-gcc-posix -O2 -DNDEBUG -c sqlite3.c -o "$work/sqlite3.o" \
        -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_OMIT_LOAD_EXTENSION)
  $host-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
}

# What OpenSSL leaves out: nothing libcurl's HTTPS and FTPS, libssh2's ciphers,
# key exchanges and host keys (AES, 3DES, Blowfish, CAST, RC4, MD5, RIPEMD,
# RSA, DSA, EC, Ed25519) or the program use. Less to compile.
openssl_unused="no-engine no-comp no-srp no-ts no-cms no-ct no-cmp no-dtls no-sctp no-ssl3
  no-idea no-seed no-camellia no-aria no-sm2 no-sm3 no-sm4 no-whirlpool no-rc2 no-rc5 no-md2
  no-mdc2 no-gost no-siphash no-ocb no-scrypt no-srtp no-nextprotoneg no-rfc3779 no-ui-console"

# No configuration file is read unless the program asks for one
# (no-autoload-config), and the folders OpenSSL names for its configuration,
# engines and modules are those of OpenSSL's own Windows builds, which only
# administrators may write, not this machine's build folder: on Windows a
# path like /var/cache/... names a folder on the current drive that any user
# may create, and an openssl.cnf there could lower TLS to no security at all.
openssl_dirs=("OPENSSLDIR=C:/Program Files/Common Files/SSL"
  "ENGINESDIR=C:/Program Files/OpenSSL/lib/engines-3" "MODULESDIR=C:/Program Files/OpenSSL/lib/ossl-modules")

# Only the two static libraries and their headers (the install target would
# build the command-line tool's library first). A release build: OpenSSL's
# Configure defines NDEBUG itself.
build_openssl() {
  local src; src=$(unpack openssl)
  log "building OpenSSL (libssl, libcrypto)"
  # shellcheck disable=SC2086
  (cd "$src" && CC=gcc-posix ./Configure mingw64 --cross-compile-prefix=$host- --release \
      --libdir=lib no-shared no-tests no-module no-dso no-autoload-config $openssl_unused >/dev/null \
   && make -j"$jobs" "${openssl_dirs[@]}" build_generated >/dev/null \
   && make -j"$jobs" "${openssl_dirs[@]}" libcrypto.a libssl.a >/dev/null \
   && mkdir -p "$prefix/include/openssl" \
   && cp include/openssl/*.h "$prefix/include/openssl/" \
   && cp libcrypto.a libssl.a "$prefix/lib/")
}

# libssh2 and libcurl build without their configure scripts: each of those
# checks runs the cross compiler and linker, minutes on one core. Their
# sources configure MinGW themselves (libssh2's src/libssh2_setup.h, curl's
# lib/config-win32.h); what the checks would add is given below.

# On OpenSSL: Ed25519 and ECDSA host keys, curve25519 and rsa-sha2, which the
# libgcrypt build lacks (current OpenSSH servers refuse ssh-rsa with SHA-1).
# deps-patches/libssh2 holds what it took for SFTP transfers to keep up under
# Wine, where every socket call is a round trip to wineserver: fewer calls on
# reading, and request packets sent together.
build_libssh2() {
  local src; src=$(unpack libssh2)
  log "building libssh2 (OpenSSL)"
  # The library's own source list (src/Makefile.inc).
  (cd "$src/src" && make -j"$jobs" -f - libssh2.a CC=$host-gcc-posix AR=$host-ar CFLAGS="-O2 -DNDEBUG" \
      CPPFLAGS="-I../include -I$prefix/include -DLIBSSH2_OPENSSL -DLIBSSH2_HAVE_ZLIB" >/dev/null) <<'MAKE'
include Makefile.inc
libssh2.a: $(CSOURCES:.c=.o)
	$(AR) rcs $@ $^
MAKE
  cp "$src/src/libssh2.a" "$prefix/lib/"
  cp "$src"/include/*.h "$prefix/include/"
}

# TLS on OpenSSL (under Wine, Schannel sent large uploads 6 to 27 times
# slower than the wire; deps-patches/curl holds what it took for OpenSSL's
# to keep up). No CA bundle or path is compiled in: the program trusts the
# system's root store (CURLSSLOPT_NATIVE_CA) or a CA file it names. No SSH:
# the program's SFTP is its own libssh2 session, so libcurl builds beside
# libssh2.
# The protocols the program does not use (on one line: it goes into make's
# recipes).
curl_disabled="-DCURL_DISABLE_LDAP -DCURL_DISABLE_LDAPS -DCURL_DISABLE_RTSP -DCURL_DISABLE_DICT \
  -DCURL_DISABLE_TELNET -DCURL_DISABLE_TFTP -DCURL_DISABLE_POP3 -DCURL_DISABLE_IMAP -DCURL_DISABLE_SMB \
  -DCURL_DISABLE_SMTP -DCURL_DISABLE_GOPHER -DCURL_DISABLE_MQTT"
# OpenSSL's configuration file is not loaded when libcurl starts (see
# openssl_dirs above).
curl_openssl="-DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG"
# What configure finds beyond config-win32.h: OpenSSL's SSL_set0_wbio, the
# C library's snprintf, and the host's name as curl_version_info reports it.
curl_found="-DHAVE_SSL_SET0_WBIO -DHAVE_SNPRINTF -DOS='\"$host\"'"
build_curl() {
  local src; src=$(unpack curl)
  log "building libcurl (OpenSSL)"
  # lib/Makefile.mk, curl's makefile for MinGW, with OpenSSL, zlib and IPv6.
  # Flags come from the environment, so that the makefile's own additions
  # are kept. Only the static library: the object folder is made here, as
  # the makefile's "all" would also link a DLL.
  mkdir -p "$src/lib/$host" "$prefix/include/curl"
  (cd "$src/lib" && CFLAGS="-O2 -DNDEBUG" CPPFLAGS="$curl_disabled $curl_openssl $curl_found" make -j"$jobs" -f Makefile.mk libcurl.a \
      CC=$host-gcc-posix AR=$host-ar CFG=-ssl-zlib-ipv6 OPENSSL_PATH="$prefix" ZLIB_PATH=$mingw >/dev/null)
  cp "$src/lib/libcurl.a" "$prefix/lib/"
  cp "$src"/include/curl/*.h "$prefix/include/curl/"
}

build_sqlite &
sqlite_pid=$!
build_openssl
build_libssh2 &
libssh2_pid=$!
build_curl
wait $libssh2_pid
wait $sqlite_pid
# What the cache holds: per package its Debian version, the distribution's
# patches and ours, by name.
for p in sqlite3 openssl libssh2 curl; do cat "$work/manifest-$p"; done >"$prefix/MANIFEST"
touch "$prefix/.complete"
rm -rf "$work"
log "built $prefix"
echo "$prefix"
