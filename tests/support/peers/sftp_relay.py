#!/usr/bin/env python3
# The SFTP subsystem of a test's own SSH server (own_server.py): OpenSSH's
# sftp-server, with everything between it and the client passed through
# here. While the file STATE/hold exists, holding a number, at most that many
# bytes of the server's answers go to the client from the moment this relay
# first sees the file; then the answers wait. A download is then stopped at
# a known point in its middle, however fast the machine. While the file
# STATE/hold-after-aside exists, the first rename of a file to a set-aside
# name ("~qlm" and eight hexadecimal digits, ".old") goes through and is
# answered; then the client's requests wait, and STATE/relay/held-after-aside
# (a folder the relay's user may write in) says so: a replace is caught
# between its two renames.
#   sftp_relay.py STATE
import os
import re
import select
import struct
import subprocess
import sys

CHUNK = 65536
SSH_FXP_RENAME = 18
SET_ASIDE = re.compile(rb"(^|/)~qlm[0-9a-f]{8}\.old(\.[^/]+)?$")


class RenameWatch:
    """Reads the client's packets as they pass; tells when one renames a
    file to a set-aside name."""

    def __init__(self):
        self.pending = b""

    def feed(self, data):
        self.pending += data
        found = False
        while len(self.pending) >= 4:
            length = struct.unpack(">I", self.pending[:4])[0]
            if len(self.pending) < 4 + length:
                break
            packet, self.pending = self.pending[4:4 + length], self.pending[4 + length:]
            if packet and packet[0] == SSH_FXP_RENAME:
                at = 5
                old_length = struct.unpack(">I", packet[at:at + 4])[0]
                at += 4 + old_length
                new_length = struct.unpack(">I", packet[at:at + 4])[0]
                found = found or bool(SET_ASIDE.search(packet[at + 4:at + 4 + new_length]))
        return found


def write_all(target, data):
    while data:
        data = data[os.write(target, data):]


def main():
    hold = os.path.join(sys.argv[1], "hold")
    aside_hold = os.path.join(sys.argv[1], "hold-after-aside")
    aside_held = os.path.join(sys.argv[1], "relay", "held-after-aside")
    watch = RenameWatch() if os.path.exists(aside_hold) else None
    set_aside = False  # the client's rename to a set-aside name has gone to the server
    server = subprocess.Popen(["/usr/lib/openssh/sftp-server"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    from_client, to_client = sys.stdin.fileno(), sys.stdout.fileno()
    to_server, from_server = server.stdin.fileno(), server.stdout.fileno()
    budget = None  # bytes still to pass on while held
    while True:
        if budget is None and os.path.exists(hold):
            with open(hold) as text:
                budget = int(text.read().split()[0])
        # While a set-aside rename is held the client's requests wait, but
        # its going is still seen: a relay waiting for the server alone
        # outlived the test that killed its client.
        poller = select.poll()
        poller.register(from_client, 0 if set_aside else select.POLLIN)
        if budget is None or budget > 0:
            poller.register(from_server, select.POLLIN)
        ready = dict(poller.poll())
        client = ready.get(from_client, 0)
        if set_aside and client & (select.POLLHUP | select.POLLERR):
            break
        if client:
            data = os.read(from_client, CHUNK)
            if not data:
                break
            write_all(to_server, data)
            set_aside = watch is not None and watch.feed(data)
        if ready.get(from_server, 0):
            limit = CHUNK if budget is None else min(CHUNK, budget)
            data = os.read(from_server, limit)
            if not data:
                break
            if budget is not None:
                budget -= len(data)
            write_all(to_client, data)
            if set_aside and not os.path.exists(aside_held):
                # The rename's answer has gone (the client waits for it
                # before anything else).
                open(aside_held, "w").close()
    # The client has gone: so does the server, which may be stuck writing
    # answers that a hold keeps from being read.
    server.kill()
    server.wait()


main()
