#!/usr/bin/env python3
# The SFTP subsystem of a test's own SSH server (own_server.py): OpenSSH's
# sftp-server, with everything between it and the client passed through
# here. While the file STATE/hold exists, holding a number, at most that many
# bytes of the server's answers go to the client from the moment this relay
# first sees the file; then the answers wait. A download is then stopped at
# a known point in its middle, however fast the machine.
#   sftp_relay.py STATE
import os
import select
import subprocess
import sys

CHUNK = 65536


def write_all(target, data):
    while data:
        data = data[os.write(target, data):]


def main():
    hold = os.path.join(sys.argv[1], "hold")
    server = subprocess.Popen(["/usr/lib/openssh/sftp-server"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    from_client, to_client = sys.stdin.fileno(), sys.stdout.fileno()
    to_server, from_server = server.stdin.fileno(), server.stdout.fileno()
    budget = None  # bytes still to pass on while held
    while True:
        if budget is None and os.path.exists(hold):
            with open(hold) as text:
                budget = int(text.read().split()[0])
        sources = [from_client]
        if budget is None or budget > 0:
            sources.append(from_server)
        ready, _, _ = select.select(sources, [], [])
        if from_client in ready:
            data = os.read(from_client, CHUNK)
            if not data:
                break
            write_all(to_server, data)
        if from_server in ready:
            limit = CHUNK if budget is None else min(CHUNK, budget)
            data = os.read(from_server, limit)
            if not data:
                break
            if budget is not None:
                budget -= len(data)
            write_all(to_client, data)
    # The client has gone: so does the server, which may be stuck writing
    # answers that a hold keeps from being read.
    server.kill()
    server.wait()


main()
