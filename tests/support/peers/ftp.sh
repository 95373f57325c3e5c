#!/usr/bin/env bash
# A loopback FTP server (pyftpdlib) with a test user and its own root folder.
# Usage: ftp.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/ftp
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir/root"
  password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
  port=$(free_port)
  /usr/bin/python3 - "$port" "$dir/root" "$password" > "$dir/server.log" 2>&1 <<'PY' &
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
port, root, password = int(sys.argv[1]), sys.argv[2], sys.argv[3]
authorizer = DummyAuthorizer()
authorizer.add_user("qlmtest", password, root, perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
FTPServer(("127.0.0.1", port), handler).serve_forever()
PY
  echo $! > "$dir/server.pid"
  wait_for_port "$port"
  cat > "$2/ftp.env" <<ENV
HOST=127.0.0.1
PORT=$port
USER=qlmtest
PASSWORD=$password
ROOT=$dir/root
ENV
  ;;
stop)
  stop_pid_file "$dir/server.pid"
  rm -f "$2/ftp.env"
  ;;
esac
