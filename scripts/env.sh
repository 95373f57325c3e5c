#!/usr/bin/env bash
# Shared by run.sh, test.sh and bench.sh: installs, builds the dependencies,
# configures and builds, prepares the Wine prefix and a display.
# Source it; it sets QLM_BUILD, WINEPREFIX and DISPLAY, and qlm_cleanup stops
# what it started.
qlm_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QLM_BUILD=${QLM_BUILD:-$qlm_root/build}
QLM_BUILD_TYPE=${QLM_BUILD_TYPE:-Debug}
# The system's Python 3, whose modules setup.sh installs, for the build's
# scripts: a version manager's shim first on the path takes half a second a
# start and lacks them.
qlm_python=/usr/bin/python3
qlm_started_xvfb=""
qlm_started_wineserver=""
qlm_started_desktops=""

qlm_prepare() {
  qlm_install
  qlm_dependencies
  qlm_build "$@"
}

qlm_install() { bash "$qlm_root/scripts/setup.sh"; }

qlm_dependencies() {
  export QLM_DEPS_PREFIX
  QLM_DEPS_PREFIX=$(bash "$qlm_root/scripts/deps.sh" | tail -n1)
}

# The same, and while the dependencies build (a fresh machine: minutes, with
# stretches where their scripts keep one core busy), everything that needs none
# of them compiles, with QLM_EARLY_TARGETS: the objects whose compile commands
# do not name their folder and that wait for nothing linked with them (most of
# the toolkit and the framework, and their tests; see
# objects-without-dependencies.py). With the dependencies already built it is
# just qlm_dependencies.
qlm_dependencies_beside_build() {
  local announce; announce=$(mktemp)
  bash "$qlm_root/scripts/deps.sh" --announce "$announce" >"$announce.prefix" &
  local deps=$!
  while [ ! -s "$announce" ] && kill -0 "$deps" 2>/dev/null; do sleep 0.2; done
  local prefix; prefix=$(cat "$announce")
  if [ -n "$prefix" ] && [ ! -f "$prefix/.complete" ]; then
    # A compile that fails here fails again, and is reported, in the build
    # after the dependencies.
    QLM_DEPS_PREFIX=$prefix QLM_DEPS_BUILDING=1 qlm_configure \
      && qlm_compiler_cache_env \
      && cmake --build "$QLM_BUILD" --target ${QLM_EARLY_TARGETS:-} \
           $(cd "$QLM_BUILD" && "$qlm_python" "$qlm_root/scripts/objects-without-dependencies.py" "$prefix") \
      || echo "== building beside the dependencies failed; the build after them goes on" >&2
  fi
  wait "$deps" || { rm -f "$announce" "$announce.prefix"; return 1; }
  export QLM_DEPS_PREFIX
  QLM_DEPS_PREFIX=$(tail -n1 "$announce.prefix")
  rm -f "$announce" "$announce.prefix"
}

# The compiler cache lives beside the dependencies, outside the checkout, and
# serves every later build of a checkout at the same place. (Paths are not
# made relative for clones elsewhere: tests find their tools beside their
# sources by the compiled-in file name.) The precompiled headers are made in
# the build and are newer than the sources: ccache is told they are safe to
# reuse.
qlm_compiler_cache_env() {
  export CCACHE_DIR=${CCACHE_DIR:-${QLM_CACHE:-/var/cache/quillmere}/ccache}
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  # A compile that uses a precompiled header hashes its 150 MB; remembered
  # per file, that is done once instead of for every source.
  export CCACHE_INODECACHE=true
  # The compiler's own list of included files (-MD) names what a result
  # depends on: without a preprocessor run for every source, a cold cache costs
  # next to nothing over a plain compile (the preprocessor run added about half
  # to each compile of a fresh machine).
  export CCACHE_DEPEND=true
}

# QLM_CMAKE_OPTIONS adds options to the configure step (bench.sh turns the
# tests off).
qlm_configure() {
  cmake -S "$qlm_root" -B "$QLM_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qlm_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="$QLM_BUILD_TYPE" -DQLM_DEPS_PREFIX="$QLM_DEPS_PREFIX" ${QLM_CMAKE_OPTIONS:-} >/dev/null
}

qlm_build() {
  qlm_compiler_cache_env
  qlm_configure
  # QLM_TARGETS narrows the build to some targets (a developer's quick run).
  cmake --build "$QLM_BUILD" ${QLM_TARGETS:+--target $QLM_TARGETS} "$@"
}

qlm_wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$QLM_BUILD/wineprefix}
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  # Wine sees the project's fonts only, whatever the host has installed.
  export FONTCONFIG_FILE="$qlm_root/scripts/fonts.conf"
  # No X resources (see scripts/x-resources).
  export XENVIRONMENT="$qlm_root/scripts/x-resources"
  export PATH=$PATH:/usr/lib/wine
}

# qlm_new_xvfb: starts an Xvfb on a free display; sets qlm_xvfb_pid and
# qlm_xvfb_display.
qlm_new_xvfb() {
  local fd_file; fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  qlm_xvfb_pid=$!
  # Waits on the display and the state keeper below are long: several
  # displays start at once, on a machine that may be busy.
  local i
  for i in $(seq 600); do [ -s "$fd_file" ] && break; sleep 0.05; done
  qlm_xvfb_display=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  # Wine waits two seconds for a window manager whenever it hides a framed
  # window, unless something keeps the windows' WM_STATE (scripts/wm-state.py,
  # which ends with the display).
  local ready_file; ready_file=$(mktemp)
  DISPLAY=$qlm_xvfb_display "$qlm_python" "$qlm_root/scripts/wm-state.py" </dev/null >"$ready_file" 2>/dev/null &
  for i in $(seq 600); do [ -s "$ready_file" ] && break; sleep 0.05; done
  rm -f "$ready_file"
}

qlm_start_display() {
  if [ -z "${DISPLAY:-}" ]; then
    qlm_new_xvfb
    qlm_started_xvfb=$qlm_xvfb_pid
    export DISPLAY=$qlm_xvfb_display
  fi
}

# Whether a wineserver already serves $WINEPREFIX: it runs in a folder named
# after the prefix's device and inode.
qlm_wineserver_running() {
  local id; id=$(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null) || return 1
  local name pid
  # shellcheck disable=SC2086
  name=$(printf 'server-%x-%x' $id)
  for pid in $(pgrep -x 'wineserver(64)?'); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && return 0
  done
  return 1
}

# qlm_link_prefix FROM TO: a copy at TO (new) of the Wine prefix FROM, its
# registry files copied and every other file hard-linked. A wineserver saves
# the registry into a file that has other links in place, truncating and
# rewriting it, instead of replacing it; Wine replaces every other file it
# changes, so the copies share no change.
qlm_link_prefix() {
  local from=$1 to=$2 entries=() entry
  mkdir -p "$to" && cp -p "$from"/*.reg "$to/" || return 1
  for entry in "$from"/* "$from"/.[!.]*; do
    case $entry in *.reg) continue ;; esac
    if [ -e "$entry" ] || [ -L "$entry" ]; then entries+=("$entry"); fi
  done
  cp -al "${entries[@]}" "$to/"
}

# The version of the prefix set-up below; another one makes the prefix again.
# (4: the registry files of earlier prefixes were shared with the desktops'
# copies and may have been saved over each other.)
qlm_prefix_setup_version=4

qlm_start_wine() {
  qlm_wine_env
  # A wineserver that was already up belongs to whoever started it (a test
  # running this script inside its own Wine): it is left running at the end.
  qlm_wineserver_running && return 0
  if [ "$(cat "$WINEPREFIX/.qlm-ready" 2>/dev/null)" != "$qlm_prefix_setup_version" ]; then
    rm -rf "$WINEPREFIX"
    # A new prefix is a linked copy of one kept beside the dependencies for
    # this version of Wine: Wine's own set-up of a prefix takes a quarter of
    # a minute, longer than a build from the compiler cache.
    local kept
    kept="${QLM_CACHE:-/var/cache/quillmere}/wineprefix-$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.~\n-' '_')-$qlm_prefix_setup_version"
    if ! { [ -f "$kept/.qlm-ready" ] && qlm_link_prefix "$kept" "$WINEPREFIX"; }; then
      rm -rf "$WINEPREFIX"
      wineboot -i </dev/null >/dev/null 2>&1 || true
      # A program that crashes ends at once with Wine's report of the crash
      # on its error output, instead of waiting for someone to close Wine's
      # crash dialog (a crashed test would hang until its time-out).
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
      wineserver -w
      # Debian's Wine does not load its own fonts from outside the prefix.
      cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
      echo "$qlm_prefix_setup_version" >"$WINEPREFIX/.qlm-ready"
      # Kept whole or not at all (another build may keep its own first).
      if ! { mkdir -p "${kept%/*}" && qlm_link_prefix "$WINEPREFIX" "$kept.$$" && mv -T "$kept.$$" "$kept" 2>/dev/null; }; then
        rm -rf "$kept.$$"
      fi
    fi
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

# How the desktops' prefixes are made: a new number makes those of an
# earlier way again.
qlm_desktop_prefix_version=2

# qlm_allowed_cpus ARRAY: the processors this process may run on, one number
# each, into the named array.
qlm_allowed_cpus() {
  local -n into=$1
  local list part
  into=()
  list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  for part in ${list//,/ }; do
    if [[ $part == *-* ]]; then
      into+=($(seq "${part%-*}" "${part#*-}"))
    else
      into+=("$part")
    fi
  done
}

# qlm_keep_to_desktop_processor DIR: this (sub)shell and all it starts run
# on the processor of the desktop in DIR, when it has one.
qlm_keep_to_desktop_processor() {
  local cpu
  if [ -f "$1/cpu" ] && read -r cpu <"$1/cpu"; then taskset -p -c "$cpu" "$BASHPID" >/dev/null 2>&1 || true; fi
}

# qlm_start_desktop_wine DIR: Wine on the desktop whose display has started,
# on the desktop's processor, and its desktop process kept.
qlm_start_desktop_wine() (
  local dir=$1
  qlm_keep_to_desktop_processor "$dir"
  read -r DISPLAY <"$dir/display.starting"
  export WINEPREFIX="$dir/prefix" DISPLAY
  qlm_start_wine
  qlm_keep_desktop
)

# qlm_start_desktops COUNT: private desktops, each with its own display and
# its own Wine prefix, so its own wineserver, for one test at a time: ctest
# hands each test a free one (--resource-spec-file), so that no test shares
# the pointer, the focus, the clipboard or the screen with another, and no
# wineserver (which serves one request at a time) holds up several tests in
# turn. As many as tests run at once: no test waits for one, and none stands
# idle (each costs its display and Wine's own processes). The prefixes are
# hard-linked copies of the build's prefix with registry files of their own
# (Wine replaces the other files it changes, so the copies do not share
# changes) and are kept between runs.
qlm_start_desktops() {
  local count=$1 i
  export QLM_DESKTOPS="$QLM_BUILD/desktops"
  rm -f "$QLM_DESKTOPS"/*/display "$QLM_DESKTOPS"/*/display.starting "$QLM_DESKTOPS"/*/xvfb \
    "$QLM_DESKTOPS"/*/history
  # Desktops of an earlier layout: one pool for the tests that ran alone and
  # one for the others.
  rm -rf "$QLM_DESKTOPS/alone" "$QLM_DESKTOPS/shared"
  local made; made=$(stat -c %Y "$WINEPREFIX/.qlm-ready")
  local dirs=() dir
  for i in $(seq "$count"); do dirs+=("$QLM_DESKTOPS/$i"); done
  # The displays start side by side (each a process that mostly waits),
  # then Wine on each, warmed like the build's own, in two chains of
  # desktops one after another: eight Wines started at once took four times
  # the processor time of eight in turn (165 CPU-s against 42), time taken
  # from the build they start beside; two chains take the same processor
  # time as one and a third less time (16 s against 23 on a quiet machine),
  # four a fifth more processor time for little more.
  qlm_started_desktops=1
  # Each desktop keeps to a processor of its own (when there is one for
  # each): its display, its wineserver and every program run on it. A Wine
  # program and its server pass every request back and forth; on one
  # processor each pass is a switch in place, across two a wake-up of
  # another processor, dear on a virtual machine. Eight window-heavy tests
  # side by side took a quarter less time so, a whole run some 4 % less.
  local cpus=() displays=()
  qlm_allowed_cpus cpus
  [ "$count" -le "${#cpus[@]}" ] || cpus=()
  for dir in "${dirs[@]}"; do
    mkdir -p "$dir"
    if [ "${#cpus[@]}" -gt 0 ]; then
      echo "${cpus[$(( ${dir##*/} - 1 ))]}" >"$dir/cpu"
    else
      rm -f "$dir/cpu"
    fi
    if [ "$(cat "$dir/made" 2>/dev/null)" != "$made $qlm_desktop_prefix_version" ]; then
      rm -rf "$dir/prefix"
      # Linked, the registry was once one for all, each server's save
      # rewriting it under the others; and a copy taken while the build's
      # server (which saves a few seconds after every change) rewrote a
      # linked file was cut, the desktop's programs then failing wherever
      # they needed the missing keys. Never linked, the build's files are
      # replaced whole at every save, and a copy reads one whole version.
      qlm_link_prefix "$WINEPREFIX" "$dir/prefix"
      echo "$made $qlm_desktop_prefix_version" >"$dir/made"
    fi
    (
      qlm_keep_to_desktop_processor "$dir"
      qlm_new_xvfb
      echo "$qlm_xvfb_pid" >"$dir/xvfb"
      echo "$qlm_xvfb_display" >"$dir/display.starting"
    ) &
    displays+=($!)
  done
  local pid
  for pid in "${displays[@]}"; do wait "$pid" || return 1; done
  local chains=2 chain starters=()
  for ((chain = 0; chain < chains; chain++)); do
    (
      for ((i = chain; i < ${#dirs[@]}; i += chains)); do qlm_start_desktop_wine "${dirs[$i]}"; done
    ) &
    starters+=($!)
  done
  for pid in "${starters[@]}"; do wait "$pid" || return 1; done
  # Offered to the tests only once warm.
  for dir in "${dirs[@]}"; do mv "$dir/display.starting" "$dir/display"; done
  # The desktops described to ctest.
  printf '{"version":{"major":1,"minor":0},"local":[{"desktops":[%s]}]}\n' \
    "$(for i in $(seq "$count"); do printf '{"id":"%s","slots":1}\n' "$i"; done | paste -sd, -)" \
    >"$QLM_DESKTOPS/resources.json"
}

qlm_cleanup() {
  if [ -n "$qlm_started_wineserver" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$qlm_started_xvfb" ]; then kill "$qlm_started_xvfb" 2>/dev/null || true; fi
  if [ -n "$qlm_started_desktops" ]; then
    # Side by side: each server saves its registry before it ends.
    local dir pids=() pid
    for dir in "$QLM_DESKTOPS"/*/; do
      (
        WINEPREFIX="$dir/prefix" wineserver -k >/dev/null 2>&1 || true
        if [ -f "$dir/xvfb" ]; then kill "$(cat "$dir/xvfb")" 2>/dev/null || true; fi
        rm -f "$dir/display" "$dir/display.starting" "$dir/xvfb"
      ) &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || true; done
  fi
}
