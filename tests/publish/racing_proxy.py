"""A reverse proxy that plays another client writing the same event at the
same moment as the program.

    racing_proxy.py PORT UPSTREAM-PORT HEADER

Forwards every request from 127.0.0.1:PORT to 127.0.0.1:UPSTREAM-PORT. The
first PUT that carries the condition HEADER ("If-Match" or "If-None-Match")
is held while the other client writes that resource on the server itself:
the event as the PUT carries it, its SUMMARY begun with "Moved by the
office: ". Then the PUT goes on, its condition now false. The proxy's log
says "raced PATH".
"""
import sys
import threading

from forwarding import ForwardingHandler, serve, upstream_request

OTHER_CLIENTS_MARK = b"Moved by the office: "


class Handler(ForwardingHandler):
    condition = ""
    raced = False
    lock = threading.Lock()

    def handle_request(self, body):
        if self.command == "PUT" and self.headers.get(self.condition) is not None:
            with Handler.lock:
                race, Handler.raced = not Handler.raced, True
            if race:
                theirs = body.replace(b"\nSUMMARY:", b"\nSUMMARY:" + OTHER_CLIENTS_MARK, 1)
                status, _reason, _headers, _data = upstream_request(
                    self.upstream_port, "PUT", self.path, theirs, {"Content-Type": "text/calendar; charset=utf-8"})
                sys.stderr.write(f"raced {self.path} ({status})\n")
        self.forward(body)


def main(port, upstream_port, condition):
    Handler.upstream_port = int(upstream_port)
    Handler.condition = condition
    serve(Handler, port)


if __name__ == "__main__":
    main(*sys.argv[1:])
