#!/usr/bin/env bash
# A private OpenSSH server on 127.0.0.1 with the SFTP subsystem and a test user
# that logs in with a password or an RSA key. Usage: sftp.sh start|stop DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
action=$1; dir=$2/sftp
user=qlmtest
case "$action" in
start)
  rm -rf "$dir"; mkdir -p "$dir"
  id "$user" >/dev/null 2>&1 || useradd -m -s /bin/bash "$user"
  password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
  echo "$user:$password" | chpasswd
  home=$(getent passwd "$user" | cut -d: -f6)
  root="$home/sftp-root"; rm -rf "$root"; mkdir -p "$root"; chown "$user": "$root"
  ssh-keygen -q -t rsa -b 2048 -N '' -m PEM -f "$dir/host_rsa"
  ssh-keygen -q -t rsa -b 2048 -N '' -m PEM -f "$dir/client_rsa"
  mkdir -p "$home/.ssh"; cp "$dir/client_rsa.pub" "$home/.ssh/authorized_keys"
  chown -R "$user": "$home/.ssh"; chmod 700 "$home/.ssh"; chmod 600 "$home/.ssh/authorized_keys"
  mkdir -p /run/sshd
  port=$(free_port)
  cat > "$dir/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $dir/host_rsa
PidFile $dir/sshd.pid
UsePAM no
PasswordAuthentication yes
PubkeyAuthentication yes
AuthorizedKeysFile .ssh/authorized_keys
Subsystem sftp internal-sftp
StrictModes no
# The SSH library the program uses signs and checks RSA keys with SHA-1 only.
HostKeyAlgorithms +ssh-rsa
PubkeyAcceptedAlgorithms +ssh-rsa
CONF
  /usr/sbin/sshd -f "$dir/sshd_config" -E "$dir/sshd.log"
  wait_for_port "$port"
  fingerprint=$(ssh-keygen -l -E sha256 -f "$dir/host_rsa.pub" | awk '{print $2}' | sed 's/^SHA256://')
  cat > "$2/sftp.env" <<ENV
HOST=127.0.0.1
PORT=$port
USER=$user
PASSWORD=$password
ROOT=$root
KEY=$dir/client_rsa
HOSTKEY_SHA256=$fingerprint
ENV
  ;;
stop)
  stop_pid_file "$dir/sshd.pid"
  rm -f "$2/sftp.env"
  ;;
esac
