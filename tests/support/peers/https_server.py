"""Loopback HTTPS server for tests: serves files from <dir>/www over TLS with the
test certificate. Usage: https_server.py PORT DIR"""
import functools
import http.server
import ssl
import sys

port, base = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=base + "/www")
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(base + "/server.pem", base + "/server.key")
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
