#!/usr/bin/env python3
# A pyftpdlib server on 127.0.0.1: ftp_server.py PORT ROOT PASSWORD MODE [STATE].
# User qlmtest logs in at ROOT, user qlmsub (same password) in its sub-folder
# /sub-login. MODE "list-only" offers neither MLSD nor MLST, so clients fall
# back to LIST; "full" offers both; "no-unique" offers both without the
# "unique" fact (as servers that cannot tell one folder reached twice do).
# With STATE: while the file STATE/hold
# exists, holding a number, a download sends at most that many bytes from the
# moment it first sees the file and then waits (own_server.py's hold); while
# STATE/pace exists, holding a number, a download goes in pieces of at most
# that many bytes with a pause after each (own_server.py's pace); while
# STATE/short exists, holding a number, a download sends at most that many
# bytes of the file and reports the transfer complete (own_server.py's
# short); while STATE/nosize exists, SIZE is answered as a command the
# server does not know (own_server.py's nosize). With STATE the log also has
# a line "SIZE asked: <path>" for each size the server is asked for.
# More switches, each while its file exists in STATE (own_server.py's
# commands of the same names):
#   unix-list        the server lists as a Unix server without MLSD: MLSD and
#                    MLST are unknown commands, LIST takes ls's options
#                    before the path, and only "-a" lists dot-files
#   refuse-list-a    (a folder's name) "LIST -a" of that folder is refused
#                    with a 550, plain LIST of it works (with unix-list)
#   list-ahead       (hours) LIST shows times that many hours ahead of UTC,
#                    as a server listing its own zone; MDTM stays UTC, as
#                    RFC 3659 has it (with unix-list)
#   readonly         the account may not write: every command that would
#                    change the server's files is refused with a 550
import io
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import FilesystemError
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler, ThrottledDTPHandler, _strerror
from pyftpdlib.servers import FTPServer

port, root, password, mode = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
state = sys.argv[5] if len(sys.argv) > 5 else None


class HoldingDTPHandler(ThrottledDTPHandler):
    """The stock data channel (without sendfile, no limits) that obeys a hold."""

    budget = None  # bytes still to send while held
    pause_seconds = 0.02  # after each paced piece

    def send(self, data):
        pace = os.path.join(state, "pace")
        if os.path.exists(pace):
            with open(pace) as text:
                data = data[:int(text.read().split()[0])]
            sent = super().send(data)
            # The channel sleeps a moment, then sends on.
            self.del_channel()
            self.ioloop.call_later(self.pause_seconds, lambda: self.add_channel(events=self.ioloop.WRITE))
            return sent
        hold = os.path.join(state, "hold")
        if self.budget is None and os.path.exists(hold):
            with open(hold) as text:
                self.budget = int(text.read().split()[0])
        if self.budget is not None:
            if self.budget <= 0:
                self.del_channel()  # waits here until the server is stopped
                return 0
            data = data[:self.budget]
        sent = super().send(data)
        if self.budget is not None:
            self.budget -= sent
        return sent


authorizer = DummyAuthorizer()
authorizer.add_user("qlmtest", password, root, perm="elradfmwMT")
authorizer.add_user("qlmsub", password, root, perm="elradfmwMT")


def switch(name):
    """The text of the switch's file while it exists, else None."""
    path = os.path.join(state, name) if state else None
    if not path or not os.path.exists(path):
        return None
    with open(path) as text:
        return text.read().strip()


WRITING = {"STOR", "STOU", "APPE", "DELE", "MKD", "XMKD", "RMD", "XRMD", "RNFR", "RNTO", "MFMT", "SITE CHMOD"}


class Handler(FTPHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        if mode == "no-unique":
            self._current_facts = [fact for fact in self._current_facts if fact != "unique"]
            self._available_facts = [fact for fact in self._available_facts if fact != "unique"]

    list_all = False  # the running LIST was given "-a"

    def pre_process_command(self, line, cmd, arg):
        if cmd in WRITING and switch("readonly") is not None:
            self.respond("550 Permission denied.")
            return None
        if switch("unix-list") is not None:
            if cmd in ("MLSD", "MLST"):
                self.respond('500 Command "%s" not understood.' % cmd)
                return None
            if cmd == "LIST":
                options, rest = ("", arg)
                if arg.startswith("-"):
                    options, _, rest = arg.partition(" ")
                self.list_all = "a" in options
                arg = rest
        return super().pre_process_command(line, cmd, arg)

    def ftp_LIST(self, path):
        if switch("unix-list") is None:
            return super().ftp_LIST(path)
        if self.list_all and os.path.basename(path.rstrip("/")) == switch("refuse-list-a"):
            self.respond("550 Cannot list the hidden entries of this folder.")
            return None
        ahead = switch("list-ahead")
        try:
            names = sorted(self.run_as_current_user(self.fs.listdir, path))
            if not self.list_all:
                names = [name for name in names if not name.startswith(".")]
            if ahead is not None:
                # POSIX zone names count hours west of UTC.
                os.environ["TZ"] = "QLM-%s" % ahead
                time.tzset()
                self.use_gmt_times = False
            try:
                lines = list(self.fs.format_list(path, names))
            finally:
                self.use_gmt_times = True
        except (OSError, FilesystemError) as err:
            self.respond("550 %s." % _strerror(err))
            return None
        self.push_dtp_data(BufferedIteratorProducer(iter(lines)), isproducer=True, cmd="LIST")
        return path

    def on_login(self, username):
        if username == "qlmsub":
            self.fs.cwd = "/sub-login"

    def ftp_SIZE(self, path):
        if state:
            self.log("SIZE asked: " + path)
            if os.path.exists(os.path.join(state, "nosize")):
                self.respond("500 Command \"SIZE\" not understood.")
                return None
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        short = os.path.join(state, "short") if state else None
        if not short or not os.path.exists(short):
            return super().ftp_RETR(file)
        with open(short) as text:
            limit = int(text.read().split()[0])
        # The file as served is its first bytes only; the server knows no
        # better and reports the transfer complete.
        opened = self.fs.open

        def first_bytes(path, mode):
            with opened(path, mode) as whole:
                part = io.BytesIO(whole.read(limit))
            part.name = path
            return part

        self.fs.open = first_bytes
        try:
            return super().ftp_RETR(file)
        finally:
            del self.fs.open


if mode == "list-only":
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}
Handler.authorizer = authorizer
# Names go out as the file system holds them, as Unix FTP servers send them:
# a name that is not UTF-8 keeps its bytes instead of becoming "?".
Handler.unicode_errors = "surrogateescape"
# A refused login is answered after this many seconds (3 by default, against
# guessing): the refusal itself is what the clients under test must handle.
Handler.auth_failed_timeout = 0.1
if state:
    Handler.dtp_handler = HoldingDTPHandler

FTPServer(("127.0.0.1", port), Handler).serve_forever()
