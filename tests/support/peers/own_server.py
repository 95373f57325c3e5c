#!/usr/bin/env python3
# A test's own SFTP or FTP server beside the shared peers, on the same users
# and folders, that the test stops (the server and every connection it serves
# gone at once, as when it is switched off) and starts again on the same port
# with the same host key.
#   own_server.py start sftp DIR PORT
#   own_server.py start ftp DIR PORT ROOT PASSWORD
#   own_server.py start vsftpd DIR PORT PEERS_DIR [CERTIFICATE [tls1.3]]
#   own_server.py stop DIR
#   own_server.py hold DIR BYTES
#   own_server.py pace DIR BYTES
#   own_server.py short DIR BYTES
#   own_server.py nosize DIR 1
#   own_server.py unix-list DIR 1
#   own_server.py refuse-list-a DIR FOLDER-NAME
#   own_server.py list-ahead DIR HOURS
#   own_server.py readonly DIR 1
#   own_server.py hold-after-aside DIR
# "vsftpd" is the vsftpd peer's server (vsftpd.sh serve) with TLS and the
# peer's certificate of that name (taking TLS 1.3 only with "tls1.3"), or
# without TLS; its log (DIR/vsftpd.log)
# begins anew with each start. DIR holds the server's state (host key,
# configuration, process id). Each
# command returns once the server listens, or once it and all its
# connections are gone. "hold" makes the server pass on at most BYTES more
# of a download (SFTP: of its answers, sftp_relay.py) and then wait, until
# it is stopped. "pace" (FTP) makes the server send a download in pieces of
# at most BYTES with a pause after each. "short" (FTP) makes the server send
# at most BYTES of a download's file and report the transfer complete.
# "nosize" (FTP) makes the server answer SIZE as a command it does not know.
# "unix-list", "refuse-list-a", "list-ahead" and "readonly" (FTP) are the
# switches of those names that ftp_server.py describes.
# "hold-after-aside" (SFTP) makes the server hold a client's requests once
# it has renamed a file to a set-aside name, and say so in
# DIR/relay/held-after-aside (sftp_relay.py).
import os
import shutil
import signal
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The settings that hold a value the server reads as it goes.
SETTINGS = ("hold", "pace", "short", "nosize", "unix-list", "refuse-list-a", "list-ahead", "readonly")
WAIT_SECONDS = 20


def listens(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def wait_until(condition, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            sys.exit("own_server: " + what)
        time.sleep(0.01)


def start_sftp(state, port):
    key = os.path.join(state, "host_ed25519")
    if not os.path.exists(key):
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key], check=True)
    # The relay runs as the user who logs in: a copy of it in the state
    # folder, which every user can read.
    relay = os.path.join(state, "sftp_relay.py")
    # Where the relay, running as that user, writes what it has to say.
    os.makedirs(os.path.join(state, "relay"), exist_ok=True)
    os.chmod(os.path.join(state, "relay"), 0o777)
    shutil.copyfile(os.path.join(HERE, "sftp_relay.py"), relay)
    config = os.path.join(state, "sshd.config")
    with open(config, "w") as out:
        out.write("ListenAddress 127.0.0.1\nPort %d\nHostKey %s\nPidFile %s\nUsePAM no\n"
                  "PasswordAuthentication yes\nSubsystem sftp /usr/bin/python3 %s %s\nStrictModes no\n"
                  % (port, key, os.path.join(state, "sshd.pid"), relay, state))
    os.makedirs("/run/sshd", exist_ok=True)
    # sshd writes its own process id once it listens.
    subprocess.run(["/usr/sbin/sshd", "-f", config, "-E", os.path.join(state, "sshd.log")], check=True)


def start_ftp(state, port, root, password):
    log = open(os.path.join(state, "ftp.log"), "ab")
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "ftp_server.py"), str(port), root, password,
                               "full", state], stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    with open(os.path.join(state, "ftp.pid"), "w") as out:
        out.write(str(server.pid))


def start_vsftpd(state, port, peers, certificate, versions):
    log = os.path.join(state, "vsftpd.log")
    if os.path.exists(log):
        os.remove(log)
    output = open(os.path.join(state, "vsftpd.out"), "ab")
    server = subprocess.Popen(["/bin/bash", os.path.join(HERE, "vsftpd.sh"), "serve", peers, state, str(port)]
                              + ([certificate] if certificate else []) + ([versions] if versions else []),
                              stdin=subprocess.DEVNULL, stdout=output, stderr=output, start_new_session=True)
    with open(os.path.join(state, "vsftpd.pid"), "w") as out:
        out.write(str(server.pid))


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def process_state(pid):
    """The process's state letter; "X" when it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return "X"


def alive(pid):
    # A killed process whose parent has not reaped it yet counts as gone.
    return process_state(pid) not in ("Z", "X")


def stop(state):
    for name in ("sshd.pid", "ftp.pid", "vsftpd.pid"):
        path = os.path.join(state, name)
        if not os.path.exists(path):
            continue
        with open(path) as text:
            root = int(text.read().split()[0])
        os.remove(path)
        # Every process from the listener down (an SSH session is two
        # processes deep), each frozen before its children are looked for,
        # so that none starts another meanwhile; then all end at once.
        tree, pending = [], [root]
        while pending:
            pid = pending.pop()
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                continue
            wait_until(lambda: process_state(pid) in ("T", "t", "Z", "X"), "a server process did not stop")
            tree.append(pid)
            pending.extend(children(pid))
        for pid in tree:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        wait_until(lambda: not any(alive(pid) for pid in tree), "the server did not end")


def main():
    action = sys.argv[1]
    if action == "stop":
        stop(sys.argv[2])
        return
    if action == "hold-after-aside":
        open(os.path.join(sys.argv[2], action), "w").close()
        return
    if action in SETTINGS:
        # Whole at once: the server never reads a half-written number.
        with open(os.path.join(sys.argv[2], action + ".new"), "w") as out:
            out.write(sys.argv[3])
        os.replace(os.path.join(sys.argv[2], action + ".new"), os.path.join(sys.argv[2], action))
        return
    kind, state, port = sys.argv[2], sys.argv[3], int(sys.argv[4])
    os.makedirs(state, exist_ok=True)
    os.chmod(state, 0o755)
    stop(state)
    for setting in SETTINGS + ("hold-after-aside", "relay/held-after-aside"):
        if os.path.exists(os.path.join(state, setting)):
            os.remove(os.path.join(state, setting))
    if kind == "sftp":
        start_sftp(state, port)
    elif kind == "vsftpd":
        start_vsftpd(state, port, sys.argv[5], sys.argv[6] if len(sys.argv) > 6 else "",
                     sys.argv[7] if len(sys.argv) > 7 else "")
    else:
        start_ftp(state, port, sys.argv[5], sys.argv[6])
    wait_until(lambda: listens(port), "nothing listens on port %d" % port)


main()
