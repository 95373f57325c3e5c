#!/usr/bin/env bash
# A loopback stand-in for the Dropbox API (tests/support/peers/dropbox_server.py)
# with its own test CA and a "localhost" certificate: the API and web host on
# one port, the content host on another. A second, unrelated CA lets tests
# check a refusal. Usage: dropbox.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
here=$(cd "$(dirname "$0")" && pwd)
action=$1; dir=$2/dropbox
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir"
  make_test_certificates "$dir"
  api=$(free_port); content=$(free_port)
  while [ "$content" = "$api" ]; do content=$(free_port); done
  /usr/bin/python3 "$here/dropbox_server.py" "$api" "$content" "$dir" > "$dir/server.log" 2>&1 &
  echo $! > "$dir/server.pid"
  wait_for_port "$api"
  wait_for_port "$content"
  cat > "$2/dropbox.env" <<ENV
API=https://localhost:$api
CONTENT=https://localhost:$content
CA=$dir/ca.pem
OTHER_CA=$dir/otherca.pem
ENV
  ;;
stop)
  stop_pid_file "$dir/server.pid"
  rm -rf "$dir/accounts"
  rm -f "$2/dropbox.env"
  ;;
esac
