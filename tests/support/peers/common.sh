# Shared by the peer scripts: a free loopback port and the peer's state folder.
# Each peer writes "<peers dir>/<name>.env" (KEY=VALUE lines) for the tests to read.
free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}
wait_for_port() { # wait_for_port PORT: until something listens on 127.0.0.1:PORT (10 s at most)
  local i
  for i in $(seq 100); do
    (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on port $1" >&2
  return 1
}
# ensure_test_user USER: the local user the servers sign in, with one password
# kept for every later start (servers of other checkouts running at the same
# time keep signing in); prints the password.
ensure_test_user() {
  id "$1" >/dev/null 2>&1 || useradd -m -s /bin/bash "$1"
  (
    flock 9
    if [ ! -s /root/.qlmtest-password ]; then
      head -c 12 /dev/urandom | base64 | tr -d '/+=' > /root/.qlmtest-password
      chmod 600 /root/.qlmtest-password
    fi
    echo "$1:$(cat /root/.qlmtest-password)" | chpasswd
  ) 9>/root/.qlmtest-password.lock
  cat /root/.qlmtest-password
}
stop_pid_file() {
  if [ -f "$1" ]; then kill "$(cat "$1")" 2>/dev/null || true; rm -f "$1"; fi
}
# make_self_signed DIR NAME SUBJECT: a self-signed certificate (NAME.pem,
# NAME.key), which serves as a CA too.
make_self_signed() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$3" \
    -keyout "$1/$2.key" -out "$1/$2.pem" 2>/dev/null
}
# sign_localhost DIR NAME: a "localhost" server certificate (NAME.pem,
# NAME.key, a new key each time) signed by the CA DIR/ca.pem.
sign_localhost() {
  local dir=$1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$dir/$2.key" -out "$dir/$2.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > "$dir/ext.cnf"
  openssl x509 -req -in "$dir/$2.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
    -days 2 -extfile "$dir/ext.cnf" -out "$dir/$2.pem" 2>/dev/null
}
# make_test_certificates DIR: a test CA (ca.pem), an unrelated second CA
# (otherca.pem) and a "localhost" server certificate signed by the first
# (server.pem, server.key).
make_test_certificates() {
  make_self_signed "$1" ca "Quillmere Test CA"
  make_self_signed "$1" otherca "Unrelated Test CA"
  sign_localhost "$1" server
}
# cloud_fake start|stop PEERS_DIR NAME SCRIPT: a stand-in for a cloud service
# (tests/support/peers/SCRIPT) on two loopback ports with the test
# certificates; writes "<peers>/NAME.env" with URL, LINKS, CA and OTHER_CA.
cloud_fake() {
  local action=$1 peers=$2 name=$3 script=$4
  local dir=$peers/$name here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  case "$action" in
  start)
    rm -rf "$dir"; mkdir -p "$dir"
    make_test_certificates "$dir"
    local api links
    api=$(free_port); links=$(free_port)
    while [ "$links" = "$api" ]; do links=$(free_port); done
    PYTHONPATH="$here" /usr/bin/python3 "$here/$script" "$api" "$links" "$dir" > "$dir/server.log" 2>&1 &
    echo $! > "$dir/server.pid"
    wait_for_port "$api"
    wait_for_port "$links"
    cat > "$peers/$name.env" <<ENV
URL=https://localhost:$api
LINKS=https://localhost:$links
CA=$dir/ca.pem
OTHER_CA=$dir/otherca.pem
ENV
    ;;
  stop)
    stop_pid_file "$dir/server.pid"
    rm -rf "$dir/drives"
    rm -f "$peers/$name.env"
    ;;
  esac
}
