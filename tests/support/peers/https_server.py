"""Loopback HTTPS server for tests: serves files from <dir>/www over TLS with the
test certificate. Usage: https_server.py PORT DIR [legacy]

With "legacy" the server speaks TLS 1.0 and 1.1 only, as an outdated server
(or one a client's lowered TLS settings would accept) does.

Besides the files, three answers whose TLS records reach the client in one
burst (the socket corked while they are written), each with a body of
?bytes=N bytes (byte i is i % 251):
  /records/whole        the body, Content-Length N
  /records/close-notify the body without a length, ended by the server's
                        close_notify and the end of the connection
  /records/bad-last     Content-Length N + 1000, the body, then a record
                        that fails its integrity check"""
import functools
import http.server
import os
import socket
import ssl
import sys
import urllib.parse

port, base = int(sys.argv[1]), sys.argv[2]
legacy = sys.argv[3:] == ["legacy"]


def pattern(size):
    return bytes(i % 251 for i in range(size))


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        answer = {"/records/whole": self.whole, "/records/close-notify": self.close_notify,
                  "/records/bad-last": self.bad_last}.get(url.path)
        if answer is None:
            return super().do_GET()
        size = int(urllib.parse.parse_qs(url.query).get("bytes", ["0"])[0])
        self.cork(True)
        try:
            answer(pattern(size))
        finally:
            self.cork(False)

    def cork(self, on):
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_CORK, 1 if on else 0)

    def head(self, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def whole(self, body):
        self.head(len(body))
        self.wfile.write(body)

    def close_notify(self, body):
        self.head(None)
        self.wfile.write(body)
        # The first step of a shutdown sends close_notify; the second would
        # wait for the client's, which a client that just closes never sends.
        self.connection.setblocking(False)
        try:
            self.connection.unwrap()
        except OSError:  # the second step's "want read", or the client gone
            pass

    def bad_last(self, body):
        self.head(len(body) + 1000)
        self.wfile.write(body)
        # Written past TLS, straight on the socket: an application-data
        # record whose content no key made, so its integrity check fails.
        socket.socket.sendall(self.connection, bytes([23, 3, 3, 0, 64]) + os.urandom(64))


handler = functools.partial(Handler, directory=base + "/www")
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(base + "/server.pem", base + "/server.key")
if legacy:
    context.minimum_version = ssl.TLSVersion.TLSv1
    context.maximum_version = ssl.TLSVersion.TLSv1_1
    context.set_ciphers("DEFAULT:@SECLEVEL=0")
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
