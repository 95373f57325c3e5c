"""A loopback stand-in for the Dropbox HTTP API, for tests and benchmarks.

Usage: dropbox_server.py API_PORT CONTENT_PORT DIR

HTTPS with the test certificate on 127.0.0.1 only. The API port serves the
JSON calls, the token endpoint, the authorization page and the control
requests; the content port serves upload and download. A call on the wrong
port is refused, so a mixed-up host shows.

Every test makes its own account with POST /control/account (JSON options:
client_id, client_secret, page_size, offline); the answer names the
account, its access and refresh tokens, a fresh authorization code and the
folder holding its files. Requests find their account by the bearer token,
the code or refresh token of a token request, or the "X-Fake-Login" header
(the person signing in on the authorization page). Further control requests,
all on /control/<account>/...:
  rule     make the next request to a path fail ({"path", "status", "body",
           "headers"}), throttle it as the service does (429 with its body
           and "Retry-After: S", {"path", "throttle": S}), drop the
           connection after N body bytes ({"path", "drop_after"}), or stall
           after N bytes for S seconds ({"path", "stall_after", "seconds"}),
           or take an upload session's chunk and then drop the connection
           instead of answering ({"path", "lose_answer": true}); "count"
           repeats the rule
  set      account flags: deny (sign-in refused), refuse_refresh,
           new_tokens_expired, page_size, upload_limit (the most one upload
           request may carry, 150 MiB unless set)
  expire   the current access tokens are refused from now on
  code     a fresh authorization code (JSON: redirect_uri)
  log      what the server received (method, path, headers, body as hex)
"""
import gzip
import json
import os
import secrets
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from datetime import datetime, timezone
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import oauth_pkce

API_PORT, CONTENT_PORT, BASE = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
LOCK = threading.Lock()
ACCOUNTS = {}      # account id -> Account
BY_TOKEN = {}      # access token -> account id (expired ones stay)
BY_REFRESH = {}    # refresh token -> account id
BY_CODE = {}       # code -> (account id, redirect uri, offline)
CURSORS = {}       # cursor -> (account id, entries, offset)
LOG_BODY_LIMIT = 1 << 20
SESSION_PATHS = ("/2/files/upload_session/start", "/2/files/upload_session/append_v2",
                 "/2/files/upload_session/finish")
CONTENT_PATHS = ("/2/files/upload", "/2/files/download") + SESSION_PATHS
UPLOAD_LIMIT = 150 * 1024 * 1024   # "The request payload must be at most 150 MiB."
ROOT_AS_SLASH = "request body: path: Specify the root folder as an empty string rather than as \"/\"."


class Account:
    def __init__(self, options):
        self.id = secrets.token_hex(8)
        self.root = os.path.join(BASE, "accounts", self.id)
        os.makedirs(self.root)
        self.client_id = options.get("client_id", "test-client")
        self.client_secret = options.get("client_secret", "test-secret")
        self.page_size = int(options.get("page_size", 100))
        self.offline_default = bool(options.get("offline", True))
        self.deny = False
        self.refuse_refresh = False
        self.new_tokens_expired = False
        self.valid_tokens = set()
        self.refresh_token = None
        self.rules = []
        self.log = []
        self.upload_limit = UPLOAD_LIMIT
        self.sessions = {}   # session id -> {"file", "offset", "closed"}

    def issue_token(self):
        token = "at-" + secrets.token_hex(16)
        BY_TOKEN[token] = self.id
        if not self.new_tokens_expired:
            self.valid_tokens.add(token)
        return token

    def issue_refresh(self):
        if self.refresh_token:
            BY_REFRESH.pop(self.refresh_token, None)
        self.refresh_token = "rt-" + secrets.token_hex(16)
        BY_REFRESH[self.refresh_token] = self.id
        return self.refresh_token

    def issue_code(self, redirect_uri, offline, challenge=None):
        code = "code-" + secrets.token_hex(12)
        BY_CODE[code] = (self.id, redirect_uri, offline, challenge)
        return code

    def take_rule(self, path):
        for rule in self.rules:
            if rule["path"] == path:
                rule["count"] -= 1
                if rule["count"] <= 0:
                    self.rules.remove(rule)
                return rule
        return None


def existing_name(folder, name):
    """The entry of folder that name stands for, in any case; name itself
    when there is none."""
    if os.path.lexists(os.path.join(folder, name)):
        return name
    try:
        entries = os.listdir(folder)
    except OSError:
        return name
    for entry in entries:
        if entry.lower() == name.lower() and not entry.startswith(".upload-"):
            return entry
    return name


def iso(t):
    return datetime.fromtimestamp(int(t), timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def parse_iso(text):
    return datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=timezone.utc).timestamp()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    # --- answers ---
    def answer(self, status, body=b"", content_type="application/json", headers=None):
        if isinstance(body, str):
            body = body.encode()
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def error_summary(self, status, summary):
        tag = summary.split("/")[0]
        self.answer(status, {"error_summary": summary, "error": {".tag": tag}})

    # --- request reading ---
    def read_body(self, rule=None, sink=None):
        """The whole body (or into sink, a file); None when the connection
        was dropped on purpose."""
        chunks = []
        total = 0
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            def pieces():
                while True:
                    size = int(self.rfile.readline().split(b";")[0], 16)
                    if size == 0:
                        self.rfile.readline()
                        return
                    yield self.rfile.read(size)
                    self.rfile.readline()
            source = pieces()
        else:
            remaining = int(self.headers.get("Content-Length", "0"))

            def counted():
                nonlocal remaining
                while remaining > 0:
                    data = self.rfile.read(min(remaining, 1 << 20))
                    if not data:
                        return
                    remaining -= len(data)
                    yield data
            source = counted()
        for data in source:
            if rule and "drop_after" in rule and total + len(data) >= rule["drop_after"]:
                self.drop()
                return None
            if rule and "stall_after" in rule and total + len(data) >= rule["stall_after"]:
                time.sleep(rule.get("seconds", 30))
                self.drop()
                return None
            total += len(data)
            if sink:
                sink.write(data)
            else:
                chunks.append(data)
        return b"".join(chunks)

    def drop(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def record(self, account, body, length=None):
        if account is None:
            return
        with LOCK:
            account.log.append({
                "method": self.command,
                "path": self.path,
                "port": "content" if self.server.server_port == CONTENT_PORT else "api",
                "headers": ["%s: %s" % (k, v) for k, v in self.headers.items()],
                "body": (body or b"")[:LOG_BODY_LIMIT].hex(),
                "body_length": len(body or b"") if length is None else length,
            })

    # --- account lookup ---
    def bearer(self):
        value = self.headers.get("Authorization", "")
        return value[7:] if value.startswith("Bearer ") else None

    def account_of_request(self):
        token = self.bearer()
        with LOCK:
            if token in BY_TOKEN:
                return ACCOUNTS[BY_TOKEN[token]]
            login = self.headers.get("X-Fake-Login")
            return ACCOUNTS.get(login)

    # --- dispatch ---
    def do_GET(self):
        self.dispatch()

    def do_POST(self):
        self.dispatch()

    def do_PUT(self):
        self.dispatch()

    def do_PATCH(self):
        self.dispatch()

    def do_DELETE(self):
        self.dispatch()

    def dispatch(self):
        path = urllib.parse.urlsplit(self.path).path
        try:
            if path.startswith("/control/"):
                return self.control(path)
            if path == "/oauth2/token":
                return self.token()
            if path == "/oauth2/authorize":
                return self.authorize()
            on_content = self.server.server_port == CONTENT_PORT
            if (path in CONTENT_PATHS) != on_content:
                self.read_body()
                return self.answer(400, "Error in call to API function: wrong host for %s" % path, "text/plain")
            account = self.account_of_request()
            rule = None
            if account:
                with LOCK:
                    rule = account.take_rule(path)
            if rule and "throttle" in rule:
                body = self.read_body()
                self.record(account, body)
                return self.answer(429, {"error_summary": "too_many_requests/..",
                                         "error": {"reason": {".tag": "too_many_requests"},
                                                   "retry_after": rule["throttle"]}},
                                   headers={"Retry-After": str(rule["throttle"])})
            if rule and "status" in rule:
                body = self.read_body()
                self.record(account, body)
                return self.answer(rule["status"], rule.get("body", ""), rule.get("content_type", "application/json"),
                                   rule.get("headers"))
            if path == "/2/files/upload":
                return self.upload(account, rule)
            if path in SESSION_PATHS:
                return self.session_call(account, path, rule)
            body = self.read_body(rule)
            if body is None:
                return
            self.record(account, body)
            if path.startswith("/echo"):
                return self.echo(path, body, rule)
            token = self.bearer()
            if account is None or token is None:
                return self.error_summary(401, "invalid_access_token/...")
            if token not in account.valid_tokens:
                return self.error_summary(401, "expired_access_token/...")
            handler = {
                "/2/files/list_folder": self.list_folder,
                "/2/files/list_folder/continue": self.list_continue,
                "/2/files/create_folder": self.create_folder,
                "/2/files/delete": self.delete,
                "/2/files/get_metadata": self.get_metadata,
                "/2/files/download": self.download,
            }.get(path)
            if handler is None:
                return self.answer(404, "Unknown API function: %s" % path, "text/plain")
            handler(account, body, rule)
        except (ConnectionError, ssl.SSLError, BrokenPipeError):
            self.close_connection = True

    # --- echo (the REST base's tests) ---
    def echo(self, path, body, rule):
        if path.startswith("/echo/bytes/"):
            count = int(path.rsplit("/", 1)[1])
            data = bytes((i * 7 + 3) % 251 for i in range(count))
            if rule and "stall_after" in rule:
                self.send_response(200)
                self.send_header("Content-Length", str(count))
                self.end_headers()
                self.wfile.write(data[:rule["stall_after"]])
                self.wfile.flush()
                time.sleep(rule.get("seconds", 30))
                return self.drop()
            return self.answer(200, data, "application/octet-stream")
        summary = {"method": self.command, "path": self.path, "body": body.hex(),
                   "headers": ["%s: %s" % (k, v) for k, v in self.headers.items()]}
        payload = json.dumps(summary).encode()
        if path == "/echo/gzip" and "gzip" in self.headers.get("Accept-Encoding", ""):
            return self.answer(200, gzip.compress(payload), headers={"Content-Encoding": "gzip"})
        if path.startswith("/echo/status/"):
            return self.answer(int(path.rsplit("/", 1)[1]), payload)
        self.answer(200, payload, headers={"X-Echo-Note": "spaced value"})

    # --- sign-in ---
    def authorize(self):
        self.read_body()
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query, keep_blank_values=True))
        account = self.account_of_request()
        if account is None:
            return self.answer(400, "no account signed in", "text/plain")
        self.record(account, b"")
        redirect = query.get("redirect_uri", "")
        if query.get("client_id") != account.client_id or query.get("response_type") != "code" \
                or not redirect.startswith("http://localhost:"):
            return self.answer(400, "invalid authorization request", "text/plain")
        state = query.get("state")
        with LOCK:
            if account.deny:
                params = {"error": "access_denied", "error_description": "The user chose not to give your app access"}
            else:
                params = {"code": account.issue_code(redirect, query.get("token_access_type") == "offline",
                                                     oauth_pkce.challenge_of(query))}
        if state is not None:
            params["state"] = state
        self.answer(302, "", "text/plain", {"Location": redirect + "?" + urllib.parse.urlencode(params)})

    def token(self):
        body = self.read_body()
        form = dict(urllib.parse.parse_qsl(body.decode("latin-1"), keep_blank_values=True))
        with LOCK:
            grant = form.get("grant_type")
            if grant == "authorization_code":
                entry = BY_CODE.pop(form.get("code", ""), None)
                account = ACCOUNTS[entry[0]] if entry else None
            elif grant == "refresh_token":
                account = ACCOUNTS.get(BY_REFRESH.get(form.get("refresh_token", "")))
                entry = None
            else:
                account = entry = None
        self.record(account, body)
        if account is None:
            return self.answer(400, {"error": "invalid_grant", "error_description": "code or token unknown or used"})
        if form.get("client_id") != account.client_id or form.get("client_secret") != account.client_secret:
            return self.answer(400, {"error": "invalid_client", "error_description": "client unknown"})
        with LOCK:
            if grant == "authorization_code":
                if form.get("redirect_uri") != entry[1]:
                    return self.answer(400, {"error": "invalid_grant", "error_description": "redirect_uri mismatch"})
                refused = oauth_pkce.refusal(entry[3], form)
                if refused:
                    return self.answer(400, refused)
                answer = {"access_token": account.issue_token(), "token_type": "bearer", "expires_in": 14400,
                          "account_id": "dbid:" + account.id, "uid": "1"}
                if entry[2]:
                    answer["refresh_token"] = account.issue_refresh()
            else:
                if account.refuse_refresh:
                    return self.answer(400, {"error": "invalid_grant", "error_description": "refresh token revoked"})
                answer = {"access_token": account.issue_token(), "token_type": "bearer", "expires_in": 14400}
        self.answer(200, answer)

    # --- control ---
    def control(self, path):
        body = self.read_body()
        options = json.loads(body) if body else {}
        parts = path.split("/")[2:]
        with LOCK:
            if parts == ["account"]:
                account = Account(options)
                ACCOUNTS[account.id] = account
                offline = account.offline_default
                return self.answer(200, {"account": account.id, "access_token": account.issue_token(),
                                         "refresh_token": account.issue_refresh(),
                                         "code": account.issue_code(options.get("redirect_uri",
                                                                                "http://localhost:5491"), offline),
                                         "root": account.root})
            account = ACCOUNTS.get(parts[0]) if parts else None
            if account is None or len(parts) != 2:
                return self.answer(404, "no such account", "text/plain")
            action = parts[1]
            if action == "rule":
                options.setdefault("count", 1)
                account.rules.append(options)
            elif action == "set":
                for key in ("deny", "refuse_refresh", "new_tokens_expired"):
                    if key in options:
                        setattr(account, key, bool(options[key]))
                if "page_size" in options:
                    account.page_size = int(options["page_size"])
                if "upload_limit" in options:
                    account.upload_limit = int(options["upload_limit"])
            elif action == "expire":
                account.valid_tokens.clear()
            elif action == "code":
                return self.answer(200, {"code": account.issue_code(options.get("redirect_uri",
                                                                                "http://localhost:5491"),
                                                                    bool(options.get("offline", True)))})
            elif action == "log":
                return self.answer(200, {"requests": account.log})
            elif action == "clear_log":
                account.log = []
            else:
                return self.answer(404, "unknown control", "text/plain")
        self.answer(200, {})

    # --- files ---
    def local(self, account, path):
        """The folder entry of a Dropbox path ("" or "/a/b"), or None.
        Dropbox compares paths without regard to case and keeps the case an
        item was made with: a part that names an existing entry in another
        case is that entry."""
        if path == "" or path == "/":
            return account.root
        if not path.startswith("/") or "//" in path or path.endswith("/"):
            return None
        parts = path[1:].split("/")
        if any(p in ("", ".", "..") for p in parts):
            return None
        here = account.root
        for part in parts:
            here = os.path.join(here, existing_name(here, part))
        return here

    def metadata(self, account, local):
        rel = "/" + os.path.relpath(local, account.root).replace(os.sep, "/")
        name = os.path.basename(local)
        if os.path.isdir(local):
            return {".tag": "folder", "name": name, "path_display": rel, "path_lower": rel.lower(),
                    "id": "id:" + rel}
        st = os.stat(local)
        return {".tag": "file", "name": name, "path_display": rel, "path_lower": rel.lower(), "id": "id:" + rel,
                "size": st.st_size, "client_modified": iso(st.st_mtime), "server_modified": iso(st.st_mtime),
                "rev": "0123456789abcdef"}

    def json_arg(self, body):
        try:
            return json.loads(body)
        except ValueError:
            return None

    def refuses_slash_root(self, arg, function):
        """The service's answer to the root written as "/"; True when given."""
        if isinstance(arg, dict) and arg.get("path") == "/":
            self.answer(400, "Error in call to API function \"files/%s\": %s" % (function, ROOT_AS_SLASH),
                        "text/plain")
            return True
        return False

    def list_folder(self, account, body, rule):
        arg = self.json_arg(body)
        if self.refuses_slash_root(arg, "list_folder"):
            return
        if not isinstance(arg, dict) or not isinstance(arg.get("path"), str):
            return self.answer(400, "Error in call to API function \"files/list_folder\": bad path", "text/plain")
        local = self.local(account, arg["path"])
        if local is None or not os.path.isdir(local):
            return self.error_summary(409, "path/not_found/...")
        entries = [self.metadata(account, os.path.join(local, n)) for n in sorted(os.listdir(local))
                   if not n.startswith(".upload-")]
        self.page(account, entries, 0)

    def page(self, account, entries, offset):
        end = offset + account.page_size
        answer = {"entries": entries[offset:end], "has_more": end < len(entries)}
        cursor = "cur-" + secrets.token_hex(12)
        with LOCK:
            CURSORS[cursor] = (account.id, entries, end)
        answer["cursor"] = cursor
        self.answer(200, answer)

    def list_continue(self, account, body, rule):
        arg = self.json_arg(body)
        with LOCK:
            entry = CURSORS.pop(arg.get("cursor"), None) if isinstance(arg, dict) else None
        if entry is None or entry[0] != account.id:
            return self.error_summary(409, "reset/...")
        self.page(account, entry[1], entry[2])

    def create_folder(self, account, body, rule):
        arg = self.json_arg(body)
        if self.refuses_slash_root(arg, "create_folder_v2"):
            return
        local = self.local(account, arg.get("path", "")) if isinstance(arg, dict) else None
        if local is None or local == account.root:
            return self.answer(400, "Error in call to API function \"files/create_folder\": bad path", "text/plain")
        if os.path.exists(local):
            return self.error_summary(409, "path/conflict/folder/...")
        os.makedirs(local)
        self.answer(200, self.metadata(account, local))

    def delete(self, account, body, rule):
        arg = self.json_arg(body)
        if self.refuses_slash_root(arg, "delete"):
            return
        local = self.local(account, arg.get("path", "")) if isinstance(arg, dict) else None
        if local is None or local == account.root:
            return self.answer(400, "Error in call to API function \"files/delete\": bad path", "text/plain")
        if not os.path.lexists(local):
            return self.error_summary(409, "path_lookup/not_found/...")
        meta = self.metadata(account, local)
        if os.path.isdir(local):
            for top, dirs, files in os.walk(local, topdown=False):
                for f in files:
                    os.remove(os.path.join(top, f))
                for d in dirs:
                    os.rmdir(os.path.join(top, d))
            os.rmdir(local)
        else:
            os.remove(local)
        self.answer(200, meta)

    def get_metadata(self, account, body, rule):
        arg = self.json_arg(body)
        if self.refuses_slash_root(arg, "get_metadata"):
            return
        local = self.local(account, arg.get("path", "")) if isinstance(arg, dict) else None
        if local is None or local == account.root or not os.path.exists(local):
            return self.error_summary(409, "path/not_found/...")
        self.answer(200, self.metadata(account, local))

    def api_arg(self, need_path=True):
        """The JSON of Dropbox-API-Arg; a str with the error text when refused."""
        raw = self.headers.get("Dropbox-API-Arg")
        if raw is None:
            return "missing Dropbox-API-Arg"
        if any(ord(c) > 0x7E for c in raw):
            return "Dropbox-API-Arg must be ASCII: use \\u escapes"
        arg = self.json_arg(raw)
        if not isinstance(arg, dict) or (need_path and not isinstance(arg.get("path"), str)):
            return "could not decode Dropbox-API-Arg"
        return arg

    def download(self, account, body, rule):
        arg = self.api_arg()
        if isinstance(arg, str):
            return self.answer(400, "Error in call to API function \"files/download\": " + arg, "text/plain")
        local = self.local(account, arg["path"])
        if local is None or not os.path.isfile(local):
            return self.error_summary(409, "path/not_found/...")
        size = os.path.getsize(local)
        first, last, status = 0, size - 1, 200
        ranged = self.headers.get("Range")
        if ranged and ranged.startswith("bytes="):
            a, _, b = ranged[6:].partition("-")
            first, last, status = int(a), min(int(b), size - 1), 206
        length = max(0, last - first + 1)
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Dropbox-API-Result", json.dumps(self.metadata(account, local)))
        self.send_header("Content-Length", str(length))
        self.end_headers()
        sent = 0
        with open(local, "rb") as f:
            f.seek(first)
            while sent < length:
                data = f.read(min(1 << 20, length - sent))
                if not data:
                    break
                if rule and "drop_after" in rule and sent + len(data) >= rule["drop_after"]:
                    self.wfile.write(data[:max(0, rule["drop_after"] - sent)])
                    self.wfile.flush()
                    return self.drop()
                if rule and "stall_after" in rule and sent + len(data) >= rule["stall_after"]:
                    self.wfile.write(data[:max(0, rule["stall_after"] - sent)])
                    self.wfile.flush()
                    time.sleep(rule.get("seconds", 30))
                    return self.drop()
                self.wfile.write(data)
                sent += len(data)

    def content_arg(self, account, function, need_path=True):
        """The Dropbox-API-Arg of a content call with a valid token; None
        when the call has been refused (and answered) already."""
        token = self.bearer()
        arg = self.api_arg(need_path)
        problem = None
        if account is None or token is None:
            problem = (401, "invalid_access_token/...")
        elif token not in account.valid_tokens:
            problem = (401, "expired_access_token/...")
        if problem or isinstance(arg, str):
            self.read_body(sink=Discard())
            self.record(account, b"")
            if problem:
                self.error_summary(*problem)
            else:
                self.answer(400, "Error in call to API function \"%s\": %s" % (function, arg), "text/plain")
            return None
        return arg

    def upload(self, account, rule):
        arg = self.content_arg(account, "files/upload")
        if arg is None:
            return
        local = self.local(account, arg["path"])
        if local is None or local == account.root:
            self.read_body()
            return self.answer(400, "Error in call to API function \"files/upload\": bad path", "text/plain")
        if os.path.isdir(local):
            self.read_body()
            return self.error_summary(409, "path/conflict/folder/...")
        if int(self.headers.get("Content-Length", "0")) > account.upload_limit:
            self.read_body(sink=Discard())
            self.record(account, b"")
            return self.error_summary(409, "payload_too_large/...")
        os.makedirs(os.path.dirname(local), exist_ok=True)
        # The file appears only once the whole body has arrived.
        temp = os.path.join(os.path.dirname(local), ".upload-" + secrets.token_hex(6))
        with open(temp, "wb") as f:
            complete = self.read_body(rule, f) is not None
        expected = int(self.headers.get("Content-Length", "-1"))
        if not complete or (expected >= 0 and os.path.getsize(temp) != expected):
            os.remove(temp)
            self.close_connection = True
            return
        with LOCK:
            account.log.append({"method": "POST", "path": self.path, "port": "content",
                                "headers": ["%s: %s" % (k, v) for k, v in self.headers.items()],
                                "body": "", "body_length": os.path.getsize(temp)})
        os.replace(temp, local)
        if "client_modified" in arg:
            t = parse_iso(arg["client_modified"])
            os.utime(local, (t, t))
        self.answer(200, self.metadata(account, local))

    # --- upload sessions ---
    def session_call(self, account, path, rule):
        """start, append_v2 and finish: the body joins the session's file at
        the cursor's offset, which must be where the session is; finish
        commits the file (until then the old one stays whole)."""
        function = "files/" + path[len("/2/files/"):]
        arg = self.content_arg(account, function, need_path=False)
        if arg is None:
            return
        length = int(self.headers.get("Content-Length", "-1"))
        if length > account.upload_limit:
            self.read_body(sink=Discard())
            self.record(account, b"")
            return self.error_summary(409, "payload_too_large/...")
        finishing = path.endswith("/finish")
        with LOCK:
            if path.endswith("/start"):
                sid = "sess-" + secrets.token_hex(10)
                folder = os.path.join(BASE, "sessions")
                os.makedirs(folder, exist_ok=True)
                session = {"file": os.path.join(folder, sid), "offset": 0, "closed": False}
                open(session["file"], "wb").close()
                account.sessions[sid] = session
            else:
                cursor = arg.get("cursor") if isinstance(arg.get("cursor"), dict) else {}
                sid = cursor.get("session_id")
                session = account.sessions.get(sid)
        if not path.endswith("/start"):
            lookup = None
            if session is None:
                lookup = {".tag": "not_found"}
            elif cursor.get("offset") != session["offset"]:
                lookup = {".tag": "incorrect_offset", "correct_offset": session["offset"]}
            elif session["closed"] and not finishing:
                lookup = {".tag": "closed"}
            if lookup is not None:
                self.read_body(sink=Discard())
                self.record(account, b"")
                if finishing:
                    return self.answer(409, {"error_summary": "lookup_failed/%s/.." % lookup[".tag"],
                                             "error": {".tag": "lookup_failed", "lookup_failed": lookup}})
                return self.answer(409, {"error_summary": "%s/.." % lookup[".tag"], "error": lookup})
        with open(session["file"], "ab") as f:
            received = self.read_body(rule, f)
        self.record(account, b"", os.path.getsize(session["file"]) - session["offset"])
        if received is None or (length >= 0 and os.path.getsize(session["file"]) != session["offset"] + length):
            with open(session["file"], "r+b") as f:   # a broken request adds nothing
                f.truncate(session["offset"])
            self.close_connection = True
            return
        session["offset"] = os.path.getsize(session["file"])
        if arg.get("close"):
            session["closed"] = True
        if rule and rule.get("lose_answer") and not finishing:
            return self.drop()
        if path.endswith("/start"):
            return self.answer(200, {"session_id": sid})
        if not finishing:
            return self.answer(200, "null")
        commit = arg.get("commit") if isinstance(arg.get("commit"), dict) else {}
        local = self.local(account, commit.get("path", "")) if isinstance(commit.get("path"), str) else None
        if local is None or local == account.root:
            return self.answer(400, "Error in call to API function \"%s\": bad path" % function, "text/plain")
        if os.path.isdir(local):
            return self.answer(409, {"error_summary": "path/conflict/folder/..",
                                     "error": {".tag": "path", "path": {".tag": "conflict",
                                                                         "conflict": {".tag": "folder"}}}})
        with LOCK:
            account.sessions.pop(sid, None)
        os.makedirs(os.path.dirname(local), exist_ok=True)
        os.replace(session["file"], local)
        if "client_modified" in commit:
            t = parse_iso(commit["client_modified"])
            os.utime(local, (t, t))
        self.answer(200, self.metadata(account, local))


class Discard:
    def write(self, data):
        pass


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, port, context):
        super().__init__(("127.0.0.1", port), Handler)
        self.context = context

    def finish_request(self, request, client_address):
        # The TLS handshake runs on the request's own thread.
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        super().finish_request(request, client_address)


def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(BASE, "server.pem"), os.path.join(BASE, "server.key"))
    os.makedirs(os.path.join(BASE, "accounts"), exist_ok=True)
    servers = [Server(API_PORT, context), Server(CONTENT_PORT, context)]
    threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


if __name__ == "__main__":
    main()
