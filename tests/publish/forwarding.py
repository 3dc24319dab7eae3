"""A reverse proxy's forwarding: each request to 127.0.0.1:UPSTREAM, its
answer back, for the test's own proxies in front of a calendar server."""
import http.client
import http.server
import sys

HOP_BY_HOP = {"connection", "keep-alive", "proxy-authenticate", "proxy-authorization", "te", "trailers",
              "transfer-encoding", "upgrade", "content-length"}


def upstream_request(port, method, path, body=None, headers=None):
    """One request to the server behind the proxy; returns (status, headers, body)."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    try:
        connection.request(method, path, body=body, headers=headers or {})
        answer = connection.getresponse()
        return answer.status, answer.reason, answer.getheaders(), answer.read()
    finally:
        connection.close()


class ForwardingHandler(http.server.BaseHTTPRequestHandler):
    """Forwards every request; a subclass decides in handle_request."""
    protocol_version = "HTTP/1.1"
    upstream_port = 0

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else None

    def forward(self, body, dropped_headers=()):
        headers = {key: value for key, value in self.headers.items()
                   if key.lower() not in HOP_BY_HOP and key.lower() not in dropped_headers}
        try:
            status, reason, answer_headers, data = upstream_request(self.upstream_port, self.command, self.path,
                                                                    body, headers)
        except OSError:
            self.send_error(502)
            return
        self.send_response(status, reason)
        for key, value in answer_headers:
            if key.lower() not in HOP_BY_HOP:
                self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def handle_request(self, body):
        self.forward(body)

    def answer_request(self):
        self.handle_request(self.read_body())

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.answer_request
        raise AttributeError(name)

    def log_message(self, format, *args):
        sys.stderr.write(format % args + "\n")


def serve(handler, port):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), handler)
    print(f"Listening on 127.0.0.1:{port}", file=sys.stderr, flush=True)
    server.serve_forever()
