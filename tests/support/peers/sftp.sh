#!/usr/bin/env bash
# Private OpenSSH servers on 127.0.0.1 with the SFTP subsystem, Debian's
# default algorithms and a test user that logs in with a password or an
# Ed25519 key: one with an Ed25519 host key (PORT), one with only an RSA host
# key (PORT_RSA, reached through rsa-sha2) and only AES-CTR with HMAC-SHA2-256,
# one with both of those host keys (PORT_BOTH), and one per outdated algorithm
# a client must not accept, each offering only that one of its kind
# (WEAK_PORTS: "name:port" words).
# Usage: sftp.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/sftp
user=qlmtest
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir"
  password=$(ensure_test_user "$user")
  home=$(getent passwd "$user" | cut -d: -f6)
  # A root folder of this server's own, so that servers started at the same
  # time never empty each other's.
  root="$home/sftp-root-$(echo "$2" | sha256sum | cut -c1-12)"; rm -rf "$root"; mkdir -p "$root"; chown "$user": "$root"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_ed25519"
  ssh-keygen -q -t rsa -b 2048 -N '' -m PEM -f "$dir/host_rsa"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/client_ed25519"
  mkdir -p "$home/.ssh"; cp "$dir/client_ed25519.pub" "$home/.ssh/authorized_keys"
  chown -R "$user": "$home/.ssh"; chmod 700 "$home/.ssh"; chmod 600 "$home/.ssh/authorized_keys"
  mkdir -p /run/sshd
  start_sshd() { # start_sshd NAME HOSTKEY [CONFIG LINES] -> prints the port
    local port; port=$(free_port)
    cat > "$dir/sshd_$1.config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $2
PidFile $dir/sshd_$1.pid
UsePAM no
PasswordAuthentication yes
PubkeyAuthentication yes
AuthorizedKeysFile .ssh/authorized_keys
Subsystem sftp internal-sftp
StrictModes no
${3:-}
CONF
    /usr/sbin/sshd -f "$dir/sshd_$1.config" -E "$dir/sshd_$1.log"
    wait_for_port "$port"
    echo "$port"
  }
  sha256_of() { ssh-keygen -l -E sha256 -f "$1" | awk '{print $2}' | sed 's/^SHA256://'; }
  port=$(start_sshd ed25519 "$dir/host_ed25519")
  # The RSA-only server also speaks only AES-CTR with a MAC of its own, so
  # that transfers through it take that cipher path; through the other one
  # they take AES-GCM, which the program offers first.
  port_rsa=$(start_sshd rsa "$dir/host_rsa" $'Ciphers aes128-ctr\nMACs hmac-sha2-256')
  port_both=$(start_sshd both "$dir/host_ed25519" "HostKey $dir/host_rsa")
  weak_ports=""
  while read -r name line; do
    weak_ports+="$name:$(start_sshd "weak-$name" "$dir/host_rsa" "$(printf '%b' "$line")") "
  done <<'WEAK'
3des-cbc Ciphers 3des-cbc
aes128-cbc Ciphers aes128-cbc
hmac-sha1 Ciphers aes128-ctr\nMACs hmac-sha1
hmac-sha1-etm Ciphers aes128-ctr\nMACs hmac-sha1-etm@openssh.com
diffie-hellman-group1-sha1 KexAlgorithms diffie-hellman-group1-sha1
WEAK
  ssh-keygen -q -t dsa -N '' -f "$dir/host_dsa"
  weak_ports+="ssh-dss:$(start_sshd weak-ssh-dss "$dir/host_dsa" 'HostKeyAlgorithms ssh-dss')"
  cat > "$2/sftp.env" <<ENV
HOST=127.0.0.1
PORT=$port
USER=$user
PASSWORD=$password
ROOT=$root
KEY=$dir/client_ed25519
HOSTKEY_SHA256=$(sha256_of "$dir/host_ed25519.pub")
PORT_RSA=$port_rsa
HOSTKEY_RSA_SHA256=$(sha256_of "$dir/host_rsa.pub")
PORT_BOTH=$port_both
WEAK_PORTS=$weak_ports
ENV
  ;;
stop)
  for pid in "$dir"/sshd_*.pid; do stop_pid_file "$pid"; done
  [ -f "$2/sftp.env" ] && rm -rf "$(sed -n 's/^ROOT=//p' "$2/sftp.env")"
  rm -f "$2/sftp.env"
  ;;
esac
