"""What the tests' servers share."""

import json
import os
import ssl
import subprocess
import sys
import threading


def tls_context(folder, name):
    """A server context with a self-signed certificate for "localhost", which is left in FOLDER/NAME.pem. One left there
    by an earlier server is used again, for a client that reads its trust store only once."""
    certificate, key = f"{folder}/{name}.pem", f"{folder}/{name}.key"
    if not (os.path.exists(certificate) and os.path.exists(key)):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-subj", f"/CN={name}", "-addext", "subjectAltName=DNS:localhost", "-days", "2",
                        "-out", certificate, "-keyout", key], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


def greet(**ports):
    """Tells the test where we listen. From here on the process ends when the test closes our standard input."""
    print(json.dumps(ports), flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0))).start()
