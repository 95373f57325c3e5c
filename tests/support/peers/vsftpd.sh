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
# TLS_DIR holds certificates for servers with TLS (ssl_enable=YES) that a
# test runs itself ("serve"): two self-signed ones, "first" and "second"
# (their public keys' SHA-256 in FIRST_KEY_SHA256 and SECOND_KEY_SHA256, as
# "SHA256:" and unpadded base64), and two "localhost" certificates of a test
# CA (CA), "server" and its renewal with a new key, "renewed".
# Usage: vsftpd.sh start|stop PEERS_DIR
#        vsftpd.sh serve PEERS_DIR STATE PORT [CERTIFICATE [TLS1.3]]
#   serve: runs a server in the foreground on PORT with the peer's user and
#   root, its configuration and log (vsftpd.log, every command and reply) in
#   STATE, with TLS on and the certificate of that name, or without TLS;
#   with "tls1.3" it takes nothing older than TLS 1.3 (the TLS library's own
#   configuration says so: vsftpd has no setting for it).
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/vsftpd
user=qlmtest
servers=(utc localtime ahead no_times read_only)
# write_config FILE PORT LOG [CONFIG LINES]
write_config() {
  cat > "$1" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$2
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
vsftpd_log_file=$3
${4:-}
CONF
}
# The public key's SHA-256 of a certificate, as "SHA256:" and unpadded base64.
key_sha256() {
  echo "SHA256:$(openssl x509 -in "$1" -pubkey -noout | openssl pkey -pubin -outform der |
    openssl dgst -sha256 -binary | base64 | tr -d '=')"
}
make_tls_certificates() {
  local tls=$1
  mkdir -p "$tls"
  make_self_signed "$tls" first "Quillmere test FTP server"
  make_self_signed "$tls" second "Quillmere test FTP server"
  make_test_certificates "$tls"
  sign_localhost "$tls" renewed
  chmod 644 "$tls"/*.pem
}
case "$action" in
serve)
  state=$3; port=$4; certificate=${5:-}; versions=${6:-}
  tls="ssl_enable=NO"
  if [ "$versions" = tls1.3 ]; then
    cat > "$state/openssl.cnf" <<'CNF'
openssl_conf = default_conf
[default_conf]
ssl_conf = ssl_sect
[ssl_sect]
system_default = system_default_sect
[system_default_sect]
MinProtocol = TLSv1.3
CNF
    export OPENSSL_CONF=$state/openssl.cnf
  fi
  if [ -n "$certificate" ]; then
    # Data connections must resume the control connection's TLS session
    # (vsftpd's default, said here as the tests rely on it).
    tls="ssl_enable=YES
rsa_cert_file=$dir/tls/$certificate.pem
rsa_private_key_file=$dir/tls/$certificate.key
require_ssl_reuse=YES"
  fi
  write_config "$state/vsftpd.conf" "$port" "$state/vsftpd.log" "$tls"
  exec /usr/sbin/vsftpd "$state/vsftpd.conf"
  ;;
start)
  rm -rf "$dir"; mkdir -p "$dir/root" "$dir/empty"
  chmod 755 "$dir/empty"
  password=$(ensure_test_user "$user")
  chown "$user": "$dir/root"
  make_tls_certificates "$dir/tls"
  start_vsftpd() { # start_vsftpd NAME TZ [CONFIG LINES] -> prints the port
    local port; port=$(free_port)
    write_config "$dir/$1.conf" "$port" "$dir/$1.log" "${3:-}"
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
TLS_DIR=$dir/tls
CA=$dir/tls/ca.pem
FIRST_KEY_SHA256=$(key_sha256 "$dir/tls/first.pem")
SECOND_KEY_SHA256=$(key_sha256 "$dir/tls/second.pem")
ENV
  ;;
stop)
  for name in "${servers[@]}"; do stop_pid_file "$dir/$name.pid"; done
  rm -f "$2/vsftpd.env"
  ;;
esac
