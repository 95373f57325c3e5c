#!/usr/bin/env bash
# Shared by run.sh, test.sh and bench.sh: installs, builds the dependencies,
# configures and builds, prepares the Wine prefix and a display.
# Source it; it sets QLM_BUILD, WINEPREFIX and DISPLAY, and qlm_cleanup stops
# what it started.
qlm_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QLM_BUILD=${QLM_BUILD:-$qlm_root/build}
QLM_BUILD_TYPE=${QLM_BUILD_TYPE:-Debug}
qlm_started_xvfb=""
qlm_started_wineserver=""

qlm_prepare() {
  bash "$qlm_root/scripts/setup.sh"
  export QLM_DEPS_PREFIX
  QLM_DEPS_PREFIX=$(bash "$qlm_root/scripts/deps.sh" | tail -n1)
  cmake -S "$qlm_root" -B "$QLM_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qlm_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="$QLM_BUILD_TYPE" -DQLM_DEPS_PREFIX="$QLM_DEPS_PREFIX" >/dev/null
  # QLM_TARGETS narrows the build to some targets (a developer's quick run).
  cmake --build "$QLM_BUILD" ${QLM_TARGETS:+--target $QLM_TARGETS} "$@"
}

qlm_wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$QLM_BUILD/wineprefix}
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  export PATH=$PATH:/usr/lib/wine
}

qlm_start_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local fd_file; fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    qlm_started_xvfb=$!
    local i
    for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
  fi
}

qlm_start_wine() {
  qlm_wine_env
  if [ ! -f "$WINEPREFIX/.qlm-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
    # Debian's Wine does not load its own fonts from outside the prefix.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$WINEPREFIX/.qlm-ready"
  fi
  # A persistent, warm wineserver: each program then starts in milliseconds
  # instead of waiting for Wine's services to let go of its output.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  qlm_started_wineserver=1
}

# Keeps Wine's desktop process up until the wineserver ends (see
# tests/support/DesktopKeeper.cpp) and waits until it is there.
qlm_keep_desktop() {
  local keeper="$QLM_BUILD/tests/support/qlm_desktop_keeper.exe"
  [ -f "$keeper" ] || return 0
  local ready; ready=$(mktemp -u "${TMPDIR:-/tmp}/qlm-desktop.XXXXXX")
  wine "$keeper" "$(winepath -w "$ready" 2>/dev/null)" </dev/null >/dev/null 2>&1 &
  local i
  for i in $(seq 100); do [ -e "$ready" ] && break; sleep 0.1; done
  rm -f "$ready"
}

qlm_cleanup() {
  if [ -n "$qlm_started_wineserver" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$qlm_started_xvfb" ]; then kill "$qlm_started_xvfb" 2>/dev/null || true; fi
}
