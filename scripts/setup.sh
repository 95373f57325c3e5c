#!/usr/bin/env bash
# Installs what building, running and testing Quillmere needs (Debian 12, as root).
set -euo pipefail
packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  libz-mingw-w64-dev
  wine wine64 fonts-wine fonts-dejavu-core fonts-dejavu-extra xvfb xauth
  cmake ninja-build ccache googletest lld llvm
  dpkg-dev tcl patch xz-utils
  openssh-server openssl python3 python3-pyftpdlib vsftpd python3-pil unzip p7zip-full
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
  # Servers a package would start as system services (vsftpd) stay stopped:
  # the tests start their own on loopback.
  policy=/usr/sbin/policy-rc.d
  own_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' > "$policy"; chmod 755 "$policy"; own_policy=1
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  if [ -n "$own_policy" ]; then rm -f "$policy"; fi
fi
# A system vsftpd started anyway (by an earlier install) would take the FTP
# port on every address: stopped.
system_vsftpd='/usr/sbin/vsftpd( /etc/vsftpd.conf)?'
if pgrep -x -f "$system_vsftpd" >/dev/null; then
  if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
    systemctl disable --now vsftpd >/dev/null 2>&1 || true
  else
    for pid in $(pgrep -x -f "$system_vsftpd"); do kill "$pid" 2>/dev/null || true; done
  fi
fi
