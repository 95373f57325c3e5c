#!/usr/bin/env bash
# Loopback FTP servers of Debian's vsftpd (no MLSD; LIST, SIZE, MDTM with its
# write form; dot-files listed only when asked) on one root folder, each as
# vsftpd is met in the wild:
#   PORT            the defaults: times in UTC
#   PORT_LOCALTIME  use_localtime=YES, Debian's own configuration, in this
#                   machine's time zone
#   PORT_AHEAD      use_localtime=YES on a server whose zone is an hour ahead
#                   of UTC (TZ in its environment)
#   PORT_NO_TIMES   mdtm_write=NO: a server that cannot be told a file's time
#   PORT_READ_ONLY  as PORT_AHEAD, for an account that may not write
#                   (write_enable=NO)
# User USER (the SFTP peer's test user, same password) logs in at ROOT.
# Everything a server needs (configuration, its empty secure chroot folder,
# logs) stays in the peer's own folder.
# Usage: vsftpd.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/vsftpd
user=qlmtest
servers=(utc localtime ahead no_times read_only)
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir/root" "$dir/empty"
  chmod 755 "$dir/empty"
  password=$(ensure_test_user "$user")
  chown "$user": "$dir/root"
  start_vsftpd() { # start_vsftpd NAME TZ [CONFIG LINES] -> prints the port
    local port; port=$(free_port)
    cat > "$dir/$1.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
local_root=$dir/root
pam_service_name=vsftpd
secure_chroot_dir=$dir/empty
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
connect_from_port_20=NO
xferlog_enable=YES
xferlog_std_format=NO
log_ftp_protocol=YES
vsftpd_log_file=$dir/$1.log
${3:-}
CONF
    if [ -n "$2" ]; then
      TZ=$2 /usr/sbin/vsftpd "$dir/$1.conf" > "$dir/$1.out" 2>&1 &
    else
      /usr/sbin/vsftpd "$dir/$1.conf" > "$dir/$1.out" 2>&1 &
    fi
    echo $! > "$dir/$1.pid"
    wait_for_port "$port"
    echo "$port"
  }
  port=$(start_vsftpd utc "")
  port_localtime=$(start_vsftpd localtime "" "use_localtime=YES")
  # POSIX zone names count hours west of UTC: "-1" is an hour ahead.
  port_ahead=$(start_vsftpd ahead "QLM-1" "use_localtime=YES")
  port_no_times=$(start_vsftpd no_times "" "mdtm_write=NO")
  port_read_only=$(start_vsftpd read_only "QLM-1" "use_localtime=YES
write_enable=NO")
  cat > "$2/vsftpd.env" <<ENV
HOST=127.0.0.1
PORT=$port
PORT_LOCALTIME=$port_localtime
PORT_AHEAD=$port_ahead
PORT_NO_TIMES=$port_no_times
PORT_READ_ONLY=$port_read_only
USER=$user
PASSWORD=$password
ROOT=$dir/root
ENV
  ;;
stop)
  for name in "${servers[@]}"; do stop_pid_file "$dir/$name.pid"; done
  rm -f "$2/vsftpd.env"
  ;;
esac
