#!/usr/bin/env bash
# Link launcher for the programs (see QuillmereLinker.cmake): runs the
# compiler driver's own link (given as arguments) with LLVM's linker in place
# of GNU ld, which the MinGW driver always calls. The driver is asked for the
# exact linker command (-###) and that command runs with ld.lld, minus GNU
# ld's plug-in options.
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
