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
  make_ca() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$2" \
      -keyout "$dir/$1.key" -out "$dir/$1.pem" 2>/dev/null
  }
  make_ca ca "Quillmere Test CA"
  make_ca otherca "Unrelated Test CA"
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$dir/server.key" -out "$dir/server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > "$dir/ext.cnf"
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
    -days 2 -extfile "$dir/ext.cnf" -out "$dir/server.pem" 2>/dev/null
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
