"""A reverse proxy that lets in only requests with HTTP Digest credentials.

    digest_proxy.py PORT UPSTREAM-PORT USERS-FILE

Listens on 127.0.0.1:PORT and forwards each request it lets in to
127.0.0.1:UPSTREAM-PORT. USERS-FILE holds "user:password" lines. The
challenge is RFC 7616's with MD5 and qop "auth" (the form curl and every
CalDAV client speak); a request without valid credentials gets 401 and the
challenge. Neither Radicale nor Xandikos does Digest by itself.
"""
import hashlib
import re
import secrets
import sys

from forwarding import ForwardingHandler, serve

REALM = "Parish calendars"
OPAQUE = secrets.token_hex(16)
NONCES = set()


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def parse_authorization(header):
    if not header or not header.startswith("Digest "):
        return None
    return {key: quoted if quoted else plain
            for key, quoted, plain in re.findall(r'(\w+)=(?:"([^"]*)"|([^,\s]*))', header[len("Digest "):])}


class Handler(ForwardingHandler):
    users = {}

    def let_in(self):
        fields = parse_authorization(self.headers.get("Authorization"))
        if fields is None:
            return False
        password = self.users.get(fields.get("username"))
        if password is None or fields.get("nonce") not in NONCES or fields.get("realm") != REALM:
            return False
        if fields.get("algorithm", "MD5").upper() != "MD5" or fields.get("qop") != "auth":
            return False
        if fields.get("uri") != self.path:
            return False
        ha1 = md5(f"{fields['username']}:{REALM}:{password}")
        ha2 = md5(f"{self.command}:{fields['uri']}")
        expected = md5(f"{ha1}:{fields['nonce']}:{fields.get('nc')}:{fields.get('cnonce')}:auth:{ha2}")
        return secrets.compare_digest(expected, fields.get("response", ""))

    def handle_request(self, body):
        if self.let_in():
            self.forward(body, dropped_headers=("authorization",))
            return
        nonce = secrets.token_hex(16)
        NONCES.add(nonce)
        text = b"Unauthorized\n"
        self.send_response(401)
        self.send_header("WWW-Authenticate", f'Digest realm="{REALM}", qop="auth", algorithm=MD5, '
                                             f'nonce="{nonce}", opaque="{OPAQUE}"')
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)


def main(port, upstream_port, users_file):
    with open(users_file, encoding="utf-8") as file:
        Handler.users = dict(line.rstrip("\n").split(":", 1) for line in file if ":" in line)
    Handler.upstream_port = int(upstream_port)
    serve(Handler, port)


if __name__ == "__main__":
    main(*sys.argv[1:])
