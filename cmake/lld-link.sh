#!/usr/bin/env bash
# Link launcher for the test programs: runs the compiler driver's own link
# (given as arguments) with LLVM's linker in place of GNU ld. The MinGW driver
# always calls GNU ld, which takes about nine seconds of CPU for each of the
# few hundred test programs against about one and a half for LLVM's; the
# driver is asked for the exact linker command (-###) and that command runs
# with ld.lld, minus GNU ld's plug-in options.
set -euo pipefail
set -f  # the command's words are taken as they are, never as patterns
line=$("$@" -### 2>&1 | grep -E '^ *[^ ]*/collect2 ' | tail -n1)
[ -n "$line" ] || { echo "lld-link: the driver gave no linker command; linking with it" >&2; exec "$@"; }
eval "set -- $line"
shift  # collect2 itself
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -plugin) shift 2 ;;
    -plugin-opt=*) shift ;;
    *) args+=("$1"); shift ;;
  esac
done
exec ld.lld "${args[@]}"
