#!/usr/bin/env bash
# Installs what building, running and testing Quillmere needs (Debian 12, as root).
set -euo pipefail
packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  libz-mingw-w64-dev
  wine wine64 fonts-wine fonts-dejavu-core fonts-dejavu-extra xvfb xauth
  cmake ninja-build ccache googletest lld llvm
  dpkg-dev tcl patch xz-utils
  openssh-server openssl python3 python3-pyftpdlib python3-pil unzip p7zip-full
  rsync rclone
  xdotool python3-xlib
  libdeflate-tools zip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
