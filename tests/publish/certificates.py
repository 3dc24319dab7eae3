"""A certificate authority and a server certificate for 127.0.0.1, made
with openssl in a folder of the test's."""
import os
import subprocess


def openssl(*arguments, folder):
    result = subprocess.run(["openssl", *arguments], cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("openssl " + " ".join(arguments) + " failed:\n" + result.stdout + result.stderr)


def make_certificates(folder, name="Parish test"):
    """Returns (CA certificate, server certificate, server key) file names."""
    os.makedirs(folder, exist_ok=True)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", "ca.key", "-out", "ca.pem",
            "-subj", f"/CN={name} certificate authority", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", folder=folder)
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
            "-subj", "/CN=127.0.0.1", folder=folder)
    with open(os.path.join(folder, "server.ext"), "w", encoding="ascii") as file:
        file.write("basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\n"
                   "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-days", "2", "-extfile", "server.ext", "-out", "server.pem", folder=folder)
    return tuple(os.path.join(folder, name) for name in ("ca.pem", "server.pem", "server.key"))
