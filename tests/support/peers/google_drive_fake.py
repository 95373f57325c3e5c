"""A loopback stand-in for the Google Drive API and its sign-in.

Usage: google_drive_fake.py API_PORT LINKS_PORT DIR

One port serves the sign-in page, both token endpoints and the Drive calls
(their paths do not overlap); the second port serves nothing of Drive's and
shows where a request went astray. Control requests: see cloud_fake.py;
POST /_control/drive takes {"client_id", "client_secret"}, and
POST /_control/<drive>/drop_after_store {"count"} makes the next count new
files' creates store the file and then drop the connection unanswered (an
answer lost on its way back).

As the service documents it: files.generateIds hands out ids for new items;
a create may name one of them as the item's "id" (any other id is refused),
and a create naming an id that an item has already is answered 409.
"""
import hashlib
import json
import os
import re
import secrets
import sys
import urllib.parse

import cloud_fake as fake
from cloud_fake import LOCK

FOLDER = "application/vnd.google-apps.folder"
LIST_MEMBERS = ("id", "name", "mimeType", "modifiedTime", "size")
GENERATED = {}   # drive id -> the ids generateIds handed out, not yet taken
DROPS_AFTER_STORE = {}   # drive id -> creates still to store and then drop
PAGE_TOKENS = {}


def under(prefix):
    return lambda path: path.startswith(prefix)


class Drive(fake.Handler):
    routes = (
        ("GET", "api", lambda p: p == "/o/oauth2/auth", "authorize"),
        ("POST", "api", lambda p: p == "/o/oauth2/token", "exchange"),
        ("POST", "api", lambda p: p == "/oauth2/v3/token", "refresh"),
        ("GET", "api", lambda p: p == "/drive/v3/files", "list"),
        ("GET", "api", lambda p: p == "/drive/v3/files/generateIds", "generate_ids"),
        ("GET", "api", under("/drive/v3/files/"), "get"),
        ("DELETE", "api", under("/drive/v3/files/"), "delete"),
        ("POST", "api", lambda p: re.fullmatch(r"/drive/v2/files/[^/]+/trash", p), "trash"),
        ("POST", "api", lambda p: re.fullmatch(r"/drive/v2/files/[^/]+/properties", p), "properties"),
        ("GET", "api", lambda p: re.fullmatch(r"/drive/v2/files/[^/]+", p), "media"),
        ("POST", "api", lambda p: p == "/upload/drive/v3/files", "upload"),
        ("PATCH", "api", under("/upload/drive/v3/files/"), "upload"),
    )

    def error_body(self, code, status, message):
        return {"error": {"code": status, "message": message,
                          "errors": [{"reason": code, "message": message}]}}

    def throttle_body(self, status):
        # 403 for a user's or the project's rate, 429 for too many requests.
        reason, message = ("userRateLimitExceeded", "User Rate Limit Exceeded") if status == 403 else \
            ("rateLimitExceeded", "Rate Limit Exceeded")
        return {"error": {"errors": [{"domain": "usageLimits", "reason": reason, "message": message}],
                          "code": status, "message": message}}

    def fail(self, status, message):
        self.answer(status, self.error_body("failed", status, message))

    # --- sign-in ---
    def authorize(self, path):
        q = self.query()
        ok = q.get("scope", "").endswith("/auth/drive") and q.get("access_type") == "offline" \
            and q.get("response_type") == "code" and "state" in q
        consent = "consent" in q.get("prompt", "").split(" ")
        self.redirect_with_code(lambda d: ok and q.get("client_id") == d.client_id,
                                q.get("redirect_uri", ""), q.get("state"), {"consent": consent})

    def exchange(self, path):
        """A refresh token comes with the account's first consent to the
        client, and later only when the sign-in asked for consent again
        (prompt=consent)."""
        form, drive = self.token_grant()
        if drive is None:
            return
        if form.get("grant_type") != "authorization_code":
            return self.answer(400, {"error": "unsupported_grant_type"})
        with LOCK:
            answer = {"access_token": drive.issue_token(), "expires_in": 3599, "token_type": "Bearer"}
            if not drive.consented or self.grant_extras.get("consent"):
                answer["refresh_token"] = drive.issue_refresh()
            drive.consented = True
            self.answer(200, answer)

    def refresh(self, path):
        form, drive = self.token_grant()
        if drive is None:
            return
        with LOCK:
            self.answer(200, {"access_token": drive.issue_token(), "expires_in": 3599, "token_type": "Bearer"})

    # --- items ---
    def item_id(self, path, index):
        return urllib.parse.unquote(path.split("/")[index])

    def describe(self, item, members):
        out = {"kind": "drive#file"}
        full = {"id": item.id, "name": item.name, "mimeType": item.mime or (FOLDER if item.folder else
                                                                               "application/octet-stream"),
                "modifiedTime": fake.iso_ms(item.mtime), "trashed": item.trashed}
        if not item.folder and not (item.mime or "").startswith("application/vnd.google-apps."):
            full["size"] = str(item.size)
            if "md5Checksum" in members:
                with open(item.blob, "rb") as f:
                    full["md5Checksum"] = hashlib.md5(f.read()).hexdigest()
        for m in members:
            if m in full:
                out[m] = full[m]
        return out

    def list(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        q = self.query()
        m = re.fullmatch(r"'([^']*)' in parents and trashed ?= ?false", q.get("q", ""))
        if not m:
            return self.fail(400, "Invalid Value: q")
        fields = q.get("fields", "")
        fm = re.search(r"files\(([^)]*)\)", fields)
        members = fm.group(1).split(",") if fm else []
        size = min(int(q.get("pageSize", "100")), 1000)
        with LOCK:
            parent = drive.items.get(m.group(1))
            if parent is None:
                return self.fail(404, "File not found: %s." % m.group(1))
            if "pageToken" in q:
                entry = PAGE_TOKENS.get(q["pageToken"])
                if entry is None or entry[0] != drive.id:
                    return self.fail(400, "Invalid Value: pageToken")
                ids, offset = entry[1], entry[2]
            else:
                ids = [i.id for i in sorted(drive.children(parent.id), key=lambda i: (i.name, i.id))]
                offset = 0
            page = [drive.items[i] for i in ids[offset:offset + size] if i in drive.items]
            answer = {"files": [self.describe(i, members) for i in page]}
            if offset + size < len(ids) and "nextPageToken" in fields.split(","):
                token = "pt-" + secrets.token_hex(10) + "/="
                PAGE_TOKENS[token] = (drive.id, ids, offset + size)
                answer["nextPageToken"] = token
        self.answer(200, answer)

    def generate_ids(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        q = self.query()
        count = int(q.get("count", "10"))
        if not 1 <= count <= 1000 or q.get("space", "drive") != "drive" or q.get("type", "files") != "files":
            return self.fail(400, "Invalid Value")
        ids = ["1" + secrets.token_urlsafe(24)[:32] for _ in range(count)]
        with LOCK:
            GENERATED.setdefault(drive.id, set()).update(ids)
        self.answer(200, {"kind": "drive#generatedIds", "space": "drive", "ids": ids})

    def control(self, path):
        parts = path.split("/")[2:]
        if len(parts) != 2 or parts[1] != "drop_after_store":
            return super().control(path)
        body = self.read_body()
        with LOCK:
            if parts[0] not in fake.DRIVES:
                return self.answer(404, "no such drive", "text/plain")
            DROPS_AFTER_STORE[parts[0]] = int(json.loads(body or b"{}").get("count", 1))
        self.answer(200, {})

    def found(self, drive, item_id):
        item = drive.items.get(item_id)
        if item is None or item.id == "root" and self.command != "GET":
            self.fail(404, "File not found: %s." % item_id)
            return None
        return item

    def get(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        item = self.found(drive, self.item_id(path, 4))
        if item:
            members = self.query().get("fields", ",".join(LIST_MEMBERS)).split(",")
            self.answer(200, self.describe(item, members))

    def delete(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        with LOCK:
            item = self.found(drive, self.item_id(path, 4))
            if item:
                drive.remove_tree(item)
                self.answer(204)

    def trash(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        item = self.found(drive, self.item_id(path, 4))
        if item:
            item.trashed = True
            self.answer(200, {"id": item.id, "labels": {"trashed": True}})

    def properties(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        item = self.found(drive, self.item_id(path, 4))
        if item:
            try:
                prop = json.loads(self.body)
            except ValueError:
                return self.fail(400, "Parse Error")
            item.properties[prop.get("key")] = prop.get("value")
            self.answer(200, prop)

    def media(self, path):
        drive = self.api_call(path)
        if drive is None:
            return
        if self.query().get("alt") != "media":
            return self.fail(400, "alt=media expected")
        item = self.found(drive, self.item_id(path, 4))
        if item is None:
            return
        if item.folder:
            return self.fail(403, "Only files with binary content can be downloaded.")
        first, last, status = 0, item.size - 1, 200
        ranged = self.headers.get("Range")
        if ranged and ranged.startswith("bytes="):
            a, _, b = ranged[6:].partition("-")
            first, last, status = int(a), min(int(b), item.size - 1), 206
        self.send_file(item.blob, first, last, status, drive.delay_for(path))

    # --- multipart uploads ---
    def upload(self, path):
        drive = self.api_drive(path)
        if drive is None:
            return
        if self.query().get("uploadType") != "multipart":
            self.read_body()
            return self.fail(400, "uploadType=multipart expected")
        m = re.fullmatch(r"multipart/related; boundary=(\S+)", self.headers.get("Content-Type", ""))
        temp = os.path.join(drive.dir, "incoming-" + secrets.token_hex(6))
        with open(temp, "wb") as f:
            length = self.read_body(f, drive.delay_for(path))
        self.record(drive)
        try:
            declared = int(self.headers.get("Content-Length", "-1"))
            if declared != length or m is None:
                self.close_connection = True   # an incomplete request makes nothing
                return self.fail(400, "Content-Length does not match the body") if m else \
                    self.fail(400, "multipart boundary expected")
            meta, start, end = self.split_multipart(temp, length, m.group(1).encode())
            if meta is None:
                return self.fail(400, "Malformed multipart body")
            with LOCK:
                if self.command == "PATCH":
                    if "parents" in meta:
                        return self.fail(403, "The parents field is not directly writable in update requests."
                                              " Use the addParents and removeParents parameters instead.")
                    item = self.found(drive, self.item_id(path, 5))
                    if item is None:
                        return
                else:
                    parents = meta.get("parents", ["root"])
                    if parents[0] not in drive.items:
                        return self.fail(404, "File not found: %s." % parents[0])
                    given = meta.get("id")
                    if given is not None and given in drive.items:
                        return self.answer(409, self.error_body(
                            "duplicate", 409, "A file already exists with the provided ID."))
                    if given is not None and given not in GENERATED.get(drive.id, ()):
                        return self.fail(400, "The provided file ID is not usable.")
                    GENERATED.get(drive.id, set()).discard(given)
                    item = drive.add(meta.get("name", "Untitled"), parents[0],
                                     meta.get("mimeType") == FOLDER, meta.get("mimeType"), item_id=given)
                if "name" in meta:
                    item.name = meta["name"]
                if not item.folder:
                    with open(temp, "rb") as src, open(item.blob, "wb") as dst:
                        src.seek(start)
                        left = end - start
                        while left > 0:
                            data = src.read(min(left, 1 << 20))
                            dst.write(data)
                            left -= len(data)
                    item.size = end - start
                if "modifiedTime" in meta:
                    item.mtime = fake.parse_iso(meta["modifiedTime"])
                if self.command == "POST" and not item.folder and DROPS_AFTER_STORE.get(drive.id, 0) > 0:
                    DROPS_AFTER_STORE[drive.id] -= 1
                    return self.drop()
                self.answer(200, {"kind": "drive#file", "id": item.id, "name": item.name,
                                  "mimeType": item.mime or (FOLDER if item.folder else "application/octet-stream")})
        finally:
            os.remove(temp)

    def split_multipart(self, temp, length, boundary):
        """(metadata, content start, content end) of a related body."""
        with open(temp, "rb") as f:
            head = f.read(1 << 16)
            f.seek(max(0, length - 64))
            end_text = f.read()
        opening = b"--" + boundary + b"\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n"
        if not head.startswith(opening):
            return None, 0, 0
        closing = b"\r\n--" + boundary + b"--"
        json_end = head.find(b"\r\n--" + boundary, len(opening))
        if json_end < 0:
            return None, 0, 0
        try:
            meta = json.loads(head[len(opening):json_end])
        except ValueError:
            return None, 0, 0
        if head[json_end:].startswith(closing):
            return meta, 0, 0
        media = json_end + len(b"\r\n--" + boundary + b"\r\n")
        headers_end = head.find(b"\r\n\r\n", media)
        if headers_end < 0:
            return None, 0, 0
        start = headers_end + 4
        trailer = closing if end_text.endswith(closing) else closing + b"\r\n"
        if not end_text.endswith(trailer):
            return None, 0, 0
        end = length - len(trailer)
        declared = re.search(rb"Content-Length: (\d+)", head[media:headers_end])
        if declared and int(declared.group(1)) != end - start:
            return None, 0, 0
        return meta, start, end


if __name__ == "__main__":
    fake.serve(Drive, int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
