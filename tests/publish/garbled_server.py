"""A web server that answers every request "207 Multi-Status" with a body
that is no XML: what a broken proxy or server in front of a calendar sends.

    garbled_server.py PORT
"""
import http.server
import sys

BODY = b"<multistatus xmlns='DAV:'><response><href>/church/</href><propstat>\x00\xff not XML"


class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        self.wfile.write(BODY)

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.answer
        raise AttributeError(name)


if __name__ == "__main__":
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
    print("Listening", file=sys.stderr, flush=True)
    server.serve_forever()
