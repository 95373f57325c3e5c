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
stop_pid_file() {
  if [ -f "$1" ]; then kill "$(cat "$1")" 2>/dev/null || true; rm -f "$1"; fi
}
