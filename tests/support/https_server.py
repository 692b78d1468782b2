#!/usr/bin/env python3
"""A local HTTPS server for the tests of downloads: each path answers one way a remote site
can misbehave. Usage: https_server.py CERT KEY; prints its port on the first line."""
import http.server
import ssl
import sys
import time

BODIES = {
    "/zephran.txt": b'{"IsAdsAvailable": false}',
    "/on/zephran.txt": b'{"IsAdsAvailable": true}',
    "/notjson/zephran.txt": b"<html><body>It works!</body></html>",
    "/empty/zephran.txt": b"",
    "/array/zephran.txt": b"[false]",
    "/string/zephran.txt": b'{"IsAdsAvailable": "no"}',
    "/missing/zephran.txt": b'{"AdsAvailable": false}',
}
CAP = 64 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, body, length=True):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path in BODIES:
            self.send_body(BODIES[path])
        elif path.startswith("/big/"):
            self.send_body(b" " * (CAP + 1))
        elif path.startswith("/bigunsized/"):
            # No length given: the client has to count for itself.
            self.send_body(b"{" + b" " * (4 * CAP) + b"}", length=False)
        elif path.startswith("/slow/"):
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(600):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass  # the client gave up, as it should
        elif path.startswith("/tohttp/"):
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/zephran.txt" % self.server.server_port)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path.startswith("/tohttps/"):
            self.send_response(302)
            self.send_header("Location", "/zephran.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a client that hangs up or rejects the certificate is what the tests do


def main():
    server = Server(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
