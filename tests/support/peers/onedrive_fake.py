"""A loopback stand-in for Microsoft Graph's OneDrive calls and the identity
platform's sign-in.

Usage: onedrive_fake.py API_PORT LINKS_PORT DIR

The API port serves the sign-in page, the token endpoint and the Graph calls;
the links port serves upload-session and download links, which carry their
own credentials in their query and refuse a bearer token. Control requests:
see cloud_fake.py; POST /_control/drive takes {"client_id", "client_secret"}.
"""
import os
import re
import secrets
import sys
import time
import urllib.parse

import cloud_fake as fake
from cloud_fake import LOCK

PREFIX = "/v1.0/me/drive/"
PAGE = 200
SKIP_TOKENS = {}
UNIT = 320 * 1024
MAX_FRAGMENT = 60 * 1024 * 1024


class Graph(fake.Handler):
    routes = (
        ("GET", "api", lambda p: p == "/common/oauth2/v2.0/authorize", "authorize"),
        ("POST", "api", lambda p: p == "/common/oauth2/v2.0/token", "token"),
        ("GET", "api", lambda p: p.startswith(PREFIX), "graph"),
        ("POST", "api", lambda p: p.startswith(PREFIX), "graph"),
        ("PUT", "api", lambda p: p.startswith(PREFIX), "graph"),
        ("PATCH", "api", lambda p: p.startswith(PREFIX), "graph"),
        ("DELETE", "api", lambda p: p.startswith(PREFIX), "graph"),
        ("PUT", "links", lambda p: p.startswith("/upload/"), "fragment"),
        ("GET", "links", lambda p: p.startswith("/upload/"), "session_status"),
        ("DELETE", "links", lambda p: p.startswith("/upload/"), "cancel_session"),
        ("GET", "links", lambda p: p.startswith("/download/"), "download"),
    )

    def error_body(self, code, status, message):
        return {"error": {"code": code, "message": message, "innerError": {"request-id": secrets.token_hex(8)}}}

    def throttle_body(self, status):
        if status == 503:
            return self.error_body("serviceNotAvailable", status, "The service is not available. Try the request "
                                                                  "again after a delay.")
        return self.error_body("activityLimitReached", status, "The app or user has been throttled.")

    def fail(self, status, code, message):
        self.answer(status, self.error_body(code, status, message))

    def base(self, kind):
        port = [p for p, k in fake.PORTS.items() if k == kind][0]
        return "https://localhost:%d" % port

    # --- sign-in ---
    def authorize(self, path):
        q = self.query()
        scope = q.get("scope", "").split(" ")
        ok = "offline_access" in scope and "Files.ReadWrite" in scope and q.get("response_type") == "code" \
            and "state" in q
        self.redirect_with_code(lambda d: ok and q.get("client_id") == d.client_id,
                                q.get("redirect_uri", ""), q.get("state"))

    def token(self, path):
        form, drive = self.token_grant()
        if drive is None:
            return
        with LOCK:
            # The identity platform hands out a new refresh token each time.
            self.answer(200, {"token_type": "Bearer", "scope": form.get("scope", ""), "expires_in": 3600,
                              "access_token": drive.issue_token(), "refresh_token": drive.issue_refresh()})

    # --- items ---
    def describe(self, drive, item):
        out = {"id": item.id, "name": item.name or "root",
               "lastModifiedDateTime": fake.iso_ms(time.time()),
               "fileSystemInfo": {"createdDateTime": fake.iso_ms(item.mtime),
                                  "lastModifiedDateTime": time.strftime("%Y-%m-%dT%H:%M:%SZ",
                                                                        time.gmtime(int(item.mtime)))},
               "parentReference": {"id": item.parent or ""}}
        if item.folder:
            out["folder"] = {"childCount": len(drive.children(item.id))}
            out["size"] = 0
        else:
            out["file"] = {"mimeType": item.mime or "application/octet-stream"}
            out["size"] = item.size
        return out

    def resolve(self, drive, path):
        """(item or None, parent item, last name) of a slash path below root."""
        parent, item, name = drive.root, drive.root, ""
        for name in [p for p in path.split("/") if p]:
            if item is None or not item.folder:
                return None, None, name
            parent = item
            item = drive.child(item.id, name)
        return item, parent, name

    def graph(self, path):
        drive = self.api_drive(path)
        if drive is None:
            return
        rest = urllib.parse.unquote(path[len(PREFIX):])
        action = ""
        if rest.startswith("root:"):
            target = rest[5:]
            m = re.fullmatch(r"(.*?):/?(children|content|createUploadSession)", target)
            if m:
                target, action = m.group(1), m.group(2)
            target = target.rstrip(":")
        elif rest in ("root", "root/children", "root/content"):
            target, action = "", rest[5:]
        else:
            self.read_body()
            self.record(drive)
            return self.fail(400, "invalidRequest", "Invalid request")
        handler = {("GET", ""): self.get_item, ("GET", "children"): self.list,
                   ("POST", "children"): self.create_folder, ("GET", "content"): self.content,
                   ("PUT", "content"): self.put_content, ("POST", "createUploadSession"): self.session,
                   ("PATCH", ""): self.patch, ("DELETE", ""): self.delete}.get((self.command, action))
        if handler is None:
            self.read_body()
            self.record(drive)
            return self.fail(400, "invalidRequest", "Invalid request")
        handler(drive, target)

    def existing(self, drive, target):
        self.read_body()
        self.record(drive)
        item, _, _ = self.resolve(drive, target)
        if item is None:
            self.fail(404, "itemNotFound", "The resource could not be found.")
        return item

    def download_url(self, drive, item):
        return "%s/download/%s/%s?tempauth=%s&$sig=%s" % (self.base("links"), drive.id, item.id,
                                                          secrets.token_hex(8), secrets.token_hex(4))

    def get_item(self, drive, target):
        item = self.existing(drive, target)
        if item:
            out = self.describe(drive, item)
            if not item.folder:
                out["@microsoft.graph.downloadUrl"] = self.download_url(drive, item)
            self.answer(200, out)

    def list(self, drive, target):
        q = self.query()
        if "$skiptoken" in q:
            self.read_body()
            self.record(drive)
            with LOCK:
                entry = SKIP_TOKENS.get(q["$skiptoken"])
            if entry is None or entry[0] != drive.id:
                return self.fail(400, "invalidRequest", "Invalid skip token")
            ids, offset = entry[1], entry[2]
        else:
            folder = self.existing(drive, target)
            if folder is None:
                return
            ids = [i.id for i in sorted(drive.children(folder.id), key=lambda i: (i.name.lower(), i.id))]
            offset = 0
        top = int(q.get("$top", str(PAGE)))
        with LOCK:
            page = [drive.items[i] for i in ids[offset:offset + top] if i in drive.items]
            answer = {"value": [self.describe(drive, i) for i in page]}
            if offset + top < len(ids):
                token = secrets.token_hex(10)
                SKIP_TOKENS[token] = (drive.id, ids, offset + top)
                where = urllib.parse.quote("root:/" + target.strip("/") + ":" if target.strip("/") else "root",
                                           safe=":/")
                answer["@odata.nextLink"] = "%s%s%s/children?$top=%d&$skiptoken=%s" % (
                    self.base("api"), PREFIX, where, top, token)
        self.answer(200, answer)

    def create_folder(self, drive, target):
        import json
        body = self.read_body()
        self.record(drive)
        parent, _, _ = self.resolve(drive, target)
        if parent is None or not parent.folder:
            return self.fail(404, "itemNotFound", "The resource could not be found.")
        try:
            meta = json.loads(body)
        except ValueError:
            return self.fail(400, "invalidRequest", "Invalid JSON")
        if "folder" not in meta or not meta.get("name"):
            return self.fail(400, "invalidRequest", "name and folder are required")
        with LOCK:
            if drive.child(parent.id, meta["name"]):
                return self.fail(409, "nameAlreadyExists", "The specified item name already exists.")
            item = drive.add(meta["name"], parent.id, True)
        self.answer(201, self.describe(drive, item))

    def content(self, drive, target):
        item = self.existing(drive, target)
        if item:
            self.answer(302, "", "text/plain", {"Location": self.download_url(drive, item)})

    def store(self, drive, parent, name, source, length):
        """Creates or replaces parent/name with the staged file source."""
        with LOCK:
            item = drive.child(parent.id, name)
            created = item is None
            if created:
                item = drive.add(name, parent.id, False)
            os.replace(source, item.blob)
            item.size = length
            item.mtime = time.time()
        return item, created

    def put_content(self, drive, target):
        _, parent, name = self.resolve(drive, target)
        temp = os.path.join(drive.dir, "incoming-" + secrets.token_hex(6))
        with open(temp, "wb") as f:
            length = self.read_body(f, drive.delay_for(urllib.parse.urlsplit(self.path).path))
        self.record(drive)
        if length != int(self.headers.get("Content-Length", "-1")):
            os.remove(temp)
            self.close_connection = True
            return
        if parent is None or not name:
            os.remove(temp)
            return self.fail(404, "itemNotFound", "The parent folder could not be found.")
        if length > 250 * 1024 * 1024:
            os.remove(temp)
            return self.fail(413, "requestTooLarge", "Use an upload session.")
        item, created = self.store(drive, parent, name, temp, length)
        self.answer(201 if created else 200, self.describe(drive, item))

    def session(self, drive, target):
        import json
        body = self.read_body()
        self.record(drive)
        _, parent, name = self.resolve(drive, target)
        if parent is None or not name:
            return self.fail(404, "itemNotFound", "The parent folder could not be found.")
        try:
            json.loads(body)
        except ValueError:
            return self.fail(400, "invalidRequest", "Invalid JSON")
        sid = secrets.token_hex(10)
        staged = os.path.join(drive.dir, "session-" + sid)
        open(staged, "wb").close()
        with LOCK:
            drive.sessions[sid] = {"parent": parent, "name": name, "file": staged, "next": 0}
        self.answer(200, {"uploadUrl": "%s/upload/%s/%s?tempauth=%s&sig=%s" % (
            self.base("links"), drive.id, sid, secrets.token_hex(8), secrets.token_hex(4)),
            "expirationDateTime": "2099-01-01T00:00:00Z", "nextExpectedRanges": ["0-"]})

    def session_of(self, path):
        parts = path.split("/")
        with LOCK:
            drive = fake.DRIVES.get(parts[2]) if len(parts) > 3 else None
            return drive, (drive.sessions.get(parts[3]) if drive else None), (parts[3] if drive else None)

    def fragment(self, path):
        """A fail rule with "lose_answer" lets the fragment arrive and then
        drops the connection instead of answering."""
        drive, session, sid = self.session_of(path)
        rule = None
        if drive is not None:
            with LOCK:
                rule = drive.take_rule(self.command, self.path)
        if rule is not None and not rule.get("lose_answer"):
            return self.answer_rule(drive, rule)
        if self.headers.get("Authorization"):
            self.read_body()
            self.record(drive)
            return self.fail(401, "unauthenticated", "The upload link takes no Authorization header.")
        if session is None:
            self.read_body()
            self.record(drive)
            return self.fail(404, "itemNotFound", "The upload session was not found.")
        m = re.fullmatch(r"bytes (\d+)-(\d+)/(\d+)", self.headers.get("Content-Range", ""))
        length = int(self.headers.get("Content-Length", "-1"))
        with open(session["file"], "ab") as f:
            received = self.read_body(f, drive.delay_for("/upload/"))
        self.record(drive)
        problem = None
        if m is None:
            problem = "Content-Range missing"
        else:
            first, last, total = int(m.group(1)), int(m.group(2)), int(m.group(3))
            if received != length or last - first + 1 != received:
                problem = "fragment length does not match"
            elif first != session["next"]:
                problem = "fragment out of order"
            elif received > MAX_FRAGMENT:
                problem = "fragment too large"
            elif last + 1 != total and received % UNIT:
                problem = "fragment not a multiple of 320 KiB"
        if problem:
            with open(session["file"], "r+b") as f:
                f.truncate(session["next"])
            self.close_connection = received != length
            return self.fail(416 if m else 400, "invalidRange", problem)
        session["next"] = last + 1
        if rule is not None:
            if last + 1 == total:
                with LOCK:
                    drive.sessions.pop(sid, None)
                self.store(drive, session["parent"], session["name"], session["file"], total)
            return self.drop()
        if last + 1 < total:
            return self.answer(202, {"expirationDateTime": "2099-01-01T00:00:00Z",
                                     "nextExpectedRanges": ["%d-" % (last + 1)]})
        with LOCK:
            drive.sessions.pop(sid, None)
        item, created = self.store(drive, session["parent"], session["name"], session["file"], total)
        self.answer(201 if created else 200, self.describe(drive, item))

    def session_status(self, path):
        drive, session, sid = self.session_of(path)
        self.read_body()
        self.record(drive)
        if session is None:
            return self.fail(404, "itemNotFound", "The upload session was not found.")
        self.answer(200, {"expirationDateTime": "2099-01-01T00:00:00Z",
                          "nextExpectedRanges": ["%d-" % session["next"]]})

    def cancel_session(self, path):
        drive, session, sid = self.session_of(path)
        self.read_body()
        self.record(drive)
        if session is None:
            return self.fail(404, "itemNotFound", "The upload session was not found.")
        with LOCK:
            drive.sessions.pop(sid, None)
        os.remove(session["file"])
        self.answer(204)

    def download(self, path):
        parts = path.split("/")
        with LOCK:
            drive = fake.DRIVES.get(parts[2]) if len(parts) > 3 else None
            item = drive.items.get(parts[3]) if drive else None
        self.read_body()
        self.record(drive)
        if self.headers.get("Authorization"):
            return self.fail(401, "unauthenticated", "The download link takes no Authorization header.")
        if item is None or item.folder:
            return self.fail(404, "itemNotFound", "The resource could not be found.")
        first, last, status = 0, item.size - 1, 200
        ranged = self.headers.get("Range")
        if ranged and ranged.startswith("bytes="):
            a, _, b = ranged[6:].partition("-")
            first, last, status = int(a), min(int(b), item.size - 1), 206
        self.send_file(item.blob, first, last, status, drive.delay_for("/download/"))

    def patch(self, drive, target):
        import json
        body = self.read_body()
        self.record(drive)
        item, _, _ = self.resolve(drive, target)
        if item is None:
            return self.fail(404, "itemNotFound", "The resource could not be found.")
        try:
            meta = json.loads(body)
        except ValueError:
            return self.fail(400, "invalidRequest", "Invalid JSON")
        info = meta.get("fileSystemInfo", {})
        if "lastModifiedDateTime" in info:
            item.mtime = fake.parse_iso(info["lastModifiedDateTime"])
        if "name" in meta:
            item.name = meta["name"]
        self.answer(200, self.describe(drive, item))

    def delete(self, drive, target):
        item = self.existing(drive, target)
        if item is None:
            return
        if item is drive.root:
            return self.fail(403, "accessDenied", "The root cannot be deleted.")
        with LOCK:
            drive.remove_tree(item)
        self.answer(204)


if __name__ == "__main__":
    fake.serve(Graph, int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
