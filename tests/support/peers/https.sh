#!/usr/bin/env bash
# A loopback HTTPS server with its own test CA and a "localhost" certificate.
# It serves the folder <dir>/https/www; tests/support/peers/https_server.py
# answers requests. A second, unrelated CA lets tests check a refusal.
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
  wait_for_port "$port"
  cat > "$2/https.env" <<ENV
URL=https://localhost:$port
PORT=$port
CA=$dir/ca.pem
OTHER_CA=$dir/otherca.pem
WWW=$dir/www
ENV
  ;;
stop)
  stop_pid_file "$dir/server.pid"
  rm -f "$2/https.env"
  ;;
esac
