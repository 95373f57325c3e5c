#!/usr/bin/env bash
# Loopback FTP servers (pyftpdlib) on one root folder: the main listener
# (PORT) with MLSD, and a second one (PORT_LIST) that offers neither MLSD nor
# MLST, so clients fall back to LIST, and a third (PORT_NO_UNIQUE) whose
# MLSD gives no "unique" fact. User USER logs in at the root; user
# USER_SUB (same password) starts in the sub-folder SUB_DIR of it.
# Usage: ftp.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/ftp
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir/root/sub-login"
  password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
  start_ftpd() { # start_ftpd NAME PORT MODE
    /usr/bin/python3 "$(dirname "$0")/ftp_server.py" "$2" "$dir/root" "$password" "$3" > "$dir/server_$1.log" 2>&1 &
    echo $! > "$dir/server_$1.pid"
    wait_for_port "$2"
  }
  port=$(free_port); start_ftpd main "$port" full
  port_list=$(free_port); start_ftpd list "$port_list" list-only
  port_no_unique=$(free_port); start_ftpd no-unique "$port_no_unique" no-unique
  cat > "$2/ftp.env" <<ENV
HOST=127.0.0.1
PORT=$port
PORT_LIST=$port_list
PORT_NO_UNIQUE=$port_no_unique
USER=qlmtest
USER_SUB=qlmsub
SUB_DIR=/sub-login
PASSWORD=$password
ROOT=$dir/root
ENV
  ;;
stop)
  stop_pid_file "$dir/server_main.pid"
  stop_pid_file "$dir/server_list.pid"
  stop_pid_file "$dir/server_no-unique.pid"
  rm -f "$2/ftp.env"
  ;;
esac
