#!/usr/bin/env bash
# A loopback HTTPS server with its own test CA and a "localhost" certificate.
# It serves the folder <dir>/https/www; tests/support/peers/https_server.py
# answers requests. A second, unrelated CA lets tests check a refusal. A
# second server (LEGACY_URL) serves the same folder over TLS 1.0/1.1 only.
# Usage: https.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
here=$(cd "$(dirname "$0")" && pwd)
action=$1; dir=$2/https
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir/www"
  make_test_certificates "$dir"
  echo "hello from the loopback server" > "$dir/www/hello.txt"
  port=$(free_port)
  /usr/bin/python3 "$here/https_server.py" "$port" "$dir" > "$dir/server.log" 2>&1 &
  echo $! > "$dir/server.pid"
  legacy_port=$(free_port)
  while [ "$legacy_port" = "$port" ]; do legacy_port=$(free_port); done
  /usr/bin/python3 -W ignore::DeprecationWarning "$here/https_server.py" "$legacy_port" "$dir" legacy \
    > "$dir/legacy.log" 2>&1 &
  echo $! > "$dir/legacy.pid"
  wait_for_port "$port"
  wait_for_port "$legacy_port"
  cat > "$2/https.env" <<ENV
URL=https://localhost:$port
PORT=$port
LEGACY_URL=https://localhost:$legacy_port
CA=$dir/ca.pem
OTHER_CA=$dir/otherca.pem
WWW=$dir/www
ENV
  ;;
stop)
  stop_pid_file "$dir/server.pid"
  stop_pid_file "$dir/legacy.pid"
  rm -f "$2/https.env"
  ;;
esac
