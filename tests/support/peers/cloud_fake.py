"""What the loopback stand-ins for cloud storage services share.

One threaded process per service, HTTPS with the test certificate, bound to
127.0.0.1 only, HTTP/1.1 with keep-alive. A service module supplies a Handler
subclass with routes; this module keeps the drives (one per test), their
items (file bodies on disk, never whole in memory), the request log and the
control requests every fake answers under /_control/:

  POST /_control/drive                 a fresh drive: its id and tokens
  POST /_control/<drive>/expire        the current access tokens are refused
  POST /_control/<drive>/refuse_refresh  the next refresh gets 400 invalid_grant
  POST /_control/<drive>/fail          {"method", "prefix", "status", "headers",
                                        "body" (JSON or text), "count"}; with
                                        "throttle": S (seconds or null) the
                                        service's own throttling answer of
                                        that status, with "Retry-After: S"
  POST /_control/<drive>/clear_rules   no more failures or slow transfers
  POST /_control/<drive>/slow          {"prefix", "delay"}: seconds per 64 KiB
  POST /_control/<drive>/seed          {"entries": [{"path", "folder", "size" or "hex",
                                        "mtime", "mime", "parent", "name"}]}
  GET  /_control/<drive>/items         every item (also trashed ones)
  GET  /_control/<drive>/content?id=   the bytes of one file
  GET  /_control/<drive>/log           what arrived (method, path and query,
                                        port, headers, body length, first bytes)
  POST /_control/<drive>/clear_log
"""
import gzip
import json
import os
import secrets
import shutil
import socket
import ssl
import threading
import time
import urllib.parse
import oauth_pkce
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
DRIVES = {}
BY_TOKEN = {}
BY_REFRESH = {}
BY_CODE = {}
BASE = "."
PORTS = {}   # port -> "api" or "links"
LOG_HEAD = 1024


class Item:
    def __init__(self, drive, name, parent, folder, mime=None, mtime=None, item_id=None):
        self.id = item_id or secrets.token_hex(8)
        self.name = name
        self.parent = parent
        self.folder = folder
        self.mime = mime
        self.mtime = time.time() if mtime is None else mtime
        self.size = 0
        self.trashed = False
        self.properties = {}
        self.blob = None if folder else os.path.join(drive.dir, "blob-" + self.id)

    def describe(self):
        return {"id": self.id, "name": self.name, "parent": self.parent, "folder": self.folder,
                "mime": self.mime, "mtime": self.mtime, "size": self.size, "trashed": self.trashed,
                "properties": self.properties}


class Drive:
    def __init__(self, options):
        self.id = secrets.token_hex(8)
        self.dir = os.path.join(BASE, "drives", self.id)
        os.makedirs(self.dir)
        self.client_id = options.get("client_id", "")
        self.client_secret = options.get("client_secret", "")
        self.items = {}
        self.kids = {}   # parent id -> ids of its children, in the order made
        self.root = Item(self, "", None, True)
        self.root.id = "root"
        self.items["root"] = self.root
        self.valid = set()
        self.refresh = None
        self.consented = False   # the account has granted the client access before
        self.refuse_refresh = False
        self.rules = []
        self.slow = []
        self.log = []
        self.sessions = {}

    def issue_token(self):
        token = "at-" + secrets.token_hex(16)
        BY_TOKEN[token] = self.id
        self.valid.add(token)
        return token

    def issue_refresh(self):
        if self.refresh:
            BY_REFRESH.pop(self.refresh, None)
        self.refresh = "rt-" + secrets.token_hex(16)
        BY_REFRESH[self.refresh] = self.id
        return self.refresh

    def issue_code(self, redirect, challenge=None, extras=None):
        code = "code/" + secrets.token_hex(12)   # a '/' needs encoding in a form
        BY_CODE[code] = (self.id, redirect, challenge, extras or {})
        return code

    def children(self, parent_id, trashed=False):
        found = (self.items.get(i) for i in self.kids.get(parent_id, ()))
        return [i for i in found if i is not None and (trashed or not i.trashed)]

    def child(self, parent_id, name):
        for item in self.children(parent_id):
            if item.name.lower() == name.lower():
                return item
        return None

    def add(self, name, parent, folder, mime=None, mtime=None, item_id=None):
        item = Item(self, name, parent, folder, mime, mtime, item_id)
        self.items[item.id] = item
        self.kids.setdefault(parent, []).append(item.id)
        if not folder:
            open(item.blob, "wb").close()
        return item

    def remove_tree(self, item):
        for child in self.children(item.id, True):
            self.remove_tree(child)
        if item.blob and os.path.exists(item.blob):
            os.remove(item.blob)
        self.items.pop(item.id, None)
        self.kids.pop(item.id, None)
        if item.id in self.kids.get(item.parent, ()):
            self.kids[item.parent].remove(item.id)

    def take_rule(self, method, target):
        """The first fail rule for method and a path-and-query starting with
        its prefix, counted down."""
        for rule in self.rules:
            if rule.get("method", method) == method and target.startswith(rule.get("prefix", "")):
                rule["count"] -= 1
                if rule["count"] <= 0:
                    self.rules.remove(rule)
                return rule
        return None

    def delay_for(self, path):
        for rule in self.slow:
            if path.startswith(rule.get("prefix", "")):
                return float(rule.get("delay", 0.05))
        return 0.0


def iso_ms(t):
    return time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(int(t))) + ".000Z"


def parse_iso(text):
    import datetime
    text = text.strip()
    if text.endswith("Z"):
        text = text[:-1] + "+00:00"
    if "." in text:
        head, _, rest = text.partition(".")
        digits = "".join(c for c in rest if c.isdigit())
        text = head + rest[len(digits):]
    return datetime.datetime.fromisoformat(text).timestamp()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    routes = ()   # (method, predicate(path), function name)

    def log_message(self, *args):
        pass

    # --- answers ---
    def answer(self, status, body=b"", content_type="application/json", headers=None):
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode()
        elif isinstance(body, str):
            body = body.encode()
        extra = dict(headers or {})
        if body and content_type.startswith("application/json") and \
                "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzip.compress(body)
            extra["Content-Encoding"] = "gzip"
        self.send_response(status)
        if body or status not in (204, 304):
            self.send_header("Content-Type", content_type)
        for name, value in extra.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def drop(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    # --- bodies ---
    def body_pieces(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            while True:
                size = int(self.rfile.readline().split(b";")[0], 16)
                if size == 0:
                    self.rfile.readline()
                    return
                yield self.rfile.read(size)
                self.rfile.readline()
        remaining = int(self.headers.get("Content-Length", "0"))
        while remaining > 0:
            data = self.rfile.read(min(remaining, 1 << 16))
            if not data:
                return
            remaining -= len(data)
            yield data

    def read_body(self, sink=None, delay=0.0):
        """The body (or its length when written to sink); the first bytes
        are kept for the log."""
        chunks, total = [], 0
        self.body_head = b""
        if self.body_read:
            return 0 if sink else b""
        self.body_read = True
        for data in self.body_pieces():
            if len(self.body_head) < LOG_HEAD:
                self.body_head += data[:LOG_HEAD - len(self.body_head)]
            total += len(data)
            if sink:
                sink.write(data)
            else:
                chunks.append(data)
            if delay:
                time.sleep(delay)
        self.body_length = total
        return total if sink else b"".join(chunks)

    def send_file(self, path, first, last, status, delay=0.0, headers=None):
        length = max(0, last - first + 1)
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(length))
        self.end_headers()
        with open(path, "rb") as f:
            f.seek(first)
            sent = 0
            while sent < length:
                data = f.read(min(1 << 16, length - sent))
                if not data:
                    break
                self.wfile.write(data)
                sent += len(data)
                if delay:
                    time.sleep(delay)

    def record(self, drive):
        if drive is None or self.recorded:
            return
        self.recorded = True
        with LOCK:
            drive.log.append({"method": self.command, "path": self.path, "port": PORTS.get(
                self.server.server_port, "?"), "headers": ["%s: %s" % (k, v) for k, v in self.headers.items()],
                "body_length": getattr(self, "body_length", 0),
                "body_head": getattr(self, "body_head", b"").hex()})

    # --- whose request ---
    def bearer(self):
        value = self.headers.get("Authorization", "")
        return value[7:] if value.startswith("Bearer ") else None

    def drive_of_token(self):
        with LOCK:
            return DRIVES.get(BY_TOKEN.get(self.bearer()))

    def query(self):
        return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query, keep_blank_values=True))

    # --- dispatch ---
    def do_GET(self):
        self.dispatch()

    do_POST = do_PUT = do_PATCH = do_DELETE = do_GET

    def dispatch(self):
        self.body_length, self.body_head, self.body_read, self.recorded = 0, b"", False, False
        path = urllib.parse.urlsplit(self.path).path
        try:
            if path.startswith("/_control/"):
                return self.control(path)
            for method, port, test, name in self.routes:
                if method == self.command and PORTS.get(self.server.server_port) == port and test(path):
                    return getattr(self, name)(path)
            self.read_body()
            self.answer(404, self.error_body("itemNotFound", 404, "no route for %s %s" % (self.command, path)))
        except (ConnectionError, ssl.SSLError, BrokenPipeError):
            self.close_connection = True

    def failed_by_rule(self, drive, path):
        """Answers from a fail rule when one matches; True then."""
        if drive is None:
            return False
        with LOCK:
            rule = drive.take_rule(self.command, self.path)
        if rule is None:
            return False
        self.answer_rule(drive, rule)
        return True

    def answer_rule(self, drive, rule):
        self.read_body()
        self.record(drive)
        status = int(rule.get("status", 500))
        headers = dict(rule.get("headers") or {})
        if "throttle" in rule:
            body = self.throttle_body(status)
            if rule["throttle"] is not None:
                headers["Retry-After"] = str(rule["throttle"])
        else:
            body = rule.get("body", "")
        kind = "application/json" if isinstance(body, (dict, list)) else "text/plain"
        self.answer(status, body, kind, headers)

    def throttle_body(self, status):
        raise NotImplementedError

    def api_drive(self, path):
        """The drive of an API call with a valid token, after the fail rules;
        None when the call has been answered already."""
        drive = self.drive_of_token()
        if self.failed_by_rule(drive, path):
            return None
        if drive is None or self.bearer() not in drive.valid:
            self.read_body()
            self.record(drive)
            self.answer(401, self.error_body("InvalidAuthenticationToken", 401, "Access token has expired."))
            return None
        return drive

    def api_call(self, path):
        """api_drive for a call whose body is read whole (into self.body)
        and logged before it is answered."""
        drive = self.api_drive(path)
        if drive is not None:
            self.body = self.read_body()
            self.record(drive)
        return drive

    def error_body(self, code, status, message):
        raise NotImplementedError

    # --- control ---
    def make_drive(self, drive, options):
        return {}

    def control(self, path):
        body = self.read_body()
        options = json.loads(body) if body else {}
        parts = path.split("/")[2:]
        with LOCK:
            if parts == ["drive"]:
                drive = Drive(options)
                DRIVES[drive.id] = drive
                answer = {"drive": drive.id, "access_token": drive.issue_token(),
                          "refresh_token": drive.issue_refresh(), "dir": drive.dir}
                answer.update(self.make_drive(drive, options))
                return self.answer(200, answer)
            drive = DRIVES.get(parts[0]) if parts else None
            if drive is None or len(parts) != 2:
                return self.answer(404, "no such drive", "text/plain")
            action = parts[1]
            if action == "expire":
                drive.valid.clear()
            elif action == "refuse_refresh":
                drive.refuse_refresh = True
            elif action == "fail":
                options.setdefault("count", 1)
                drive.rules.append(options)
            elif action == "clear_rules":
                drive.rules, drive.slow = [], []
            elif action == "slow":
                drive.slow.append(options)
            elif action == "seed":
                return self.answer(200, {"ids": [self.seed(drive, e) for e in options.get("entries", [])]})
            elif action == "items":
                return self.answer(200, {"items": [i.describe() for i in drive.items.values() if i.id != "root"]})
            elif action == "content":
                item = drive.items.get(self.query().get("id", ""))
                if item is None or item.folder:
                    return self.answer(404, "no such file", "text/plain")
                data = open(item.blob, "rb").read()
                return self.answer(200, data, "application/octet-stream")
            elif action == "log":
                return self.answer(200, {"requests": drive.log})
            elif action == "clear_log":
                drive.log = []
            else:
                return self.answer(404, "unknown control", "text/plain")
        self.answer(200, {})

    def seed(self, drive, entry):
        """Adds one item; "path" a/b/c makes missing folders on the way."""
        parent = entry.get("parent", "root")
        names = entry["path"].split("/") if "path" in entry else [entry["name"]]
        for name in names[:-1]:
            found = drive.child(parent, name)
            parent = (found or drive.add(name, parent, True)).id
        item = drive.add(names[-1], parent, bool(entry.get("folder")), entry.get("mime"), entry.get("mtime"))
        if not item.folder:
            if "hex" in entry:
                data = bytes.fromhex(entry["hex"])
            else:
                size = int(entry.get("size", 0))
                data = bytes((i * 7 + 3) % 251 for i in range(size)) if size < (1 << 20) else b"\0" * size
            with open(item.blob, "wb") as f:
                f.write(data)
            item.size = len(data)
        return item.id

    # --- sign-in pages ---
    def redirect_with_code(self, client_id_ok, redirect, state, extras=None):
        """Answers an authorization request: the code (tied to the request's
        PKCE challenge and the service's extras) goes to the redirect."""
        drive = DRIVES.get(self.headers.get("X-Fake-Login", ""))
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query, keep_blank_values=True))
        self.read_body()
        if drive is None or not client_id_ok(drive) or not redirect.startswith("http://localhost:"):
            return self.answer(400, "invalid authorization request", "text/plain")
        self.record(drive)
        with LOCK:
            params = {"code": drive.issue_code(redirect, oauth_pkce.challenge_of(query), extras)}
        if state is not None:
            params = {"state": state, **params}   # state first: readers must not rely on the order
        self.answer(302, "", "text/plain", {"Location": redirect + "/?" + urllib.parse.urlencode(params)})

    def token_grant(self):
        """The form and the drive of a token request, or None after answering;
        self.grant_extras holds the code's extras."""
        self.grant_extras = {}
        body = self.read_body()
        form = dict(urllib.parse.parse_qsl(body.decode("latin-1"), keep_blank_values=True))
        refused = None   # a code whose PKCE check failed: the provider's answer
        with LOCK:
            if form.get("grant_type") == "authorization_code":
                entry = BY_CODE.pop(form.get("code", ""), None)
                drive = DRIVES.get(entry[0]) if entry else None
                if entry and form.get("redirect_uri") != entry[1]:
                    drive = None
                refused = oauth_pkce.refusal(entry[2], form) if drive else None
                if refused:
                    drive = None
                elif entry:
                    self.grant_extras = entry[3]
            elif form.get("grant_type") == "refresh_token":
                drive = DRIVES.get(BY_REFRESH.get(form.get("refresh_token", "")))
            else:
                drive = None
        self.record(drive)
        if drive is None:
            self.answer(400, refused or {"error": "invalid_grant", "error_description": "code or token unknown or used"})
            return None, None
        if form.get("client_id") != drive.client_id or form.get("client_secret") != drive.client_secret:
            self.answer(401, {"error": "invalid_client", "error_description": "client unknown"})
            return None, None
        if self.failed_by_rule(drive, urllib.parse.urlsplit(self.path).path):
            return None, None
        if form.get("grant_type") == "refresh_token" and drive.refuse_refresh:
            drive.refuse_refresh = False
            self.answer(400, {"error": "invalid_grant", "error_description": "Token has been expired or revoked."})
            return None, None
        return form, drive


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, port, handler, context):
        super().__init__(("127.0.0.1", port), handler)
        self.context = context

    def finish_request(self, request, client_address):
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        super().finish_request(request, client_address)


def serve(handler, api_port, links_port, base):
    global BASE
    BASE = base
    PORTS[api_port] = "api"
    PORTS[links_port] = "links"
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(base, "server.pem"), os.path.join(base, "server.key"))
    shutil.rmtree(os.path.join(base, "drives"), ignore_errors=True)
    os.makedirs(os.path.join(base, "drives"))
    servers = [Server(api_port, handler, context), Server(links_port, handler, context)]
    threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
