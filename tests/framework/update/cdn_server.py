"""A CDN for the update's tests: it serves a folder below /test/, and answers as FOLDER/rules.json says.

rules.json maps a piece of a path to the answers for the requests whose path holds it, in turn; the last answer
stays. It is read again whenever it changes. Each request is logged to FOLDER/requests.log as "path answer", and the
most requests ever in flight at once go to FOLDER/most.txt."""

import http.server
import json
import os
import sys
import threading
import time

sys.path.append(os.path.dirname(__file__) + "/../../support")
import loopback

FOLDER = sys.argv[1]
lock = threading.Lock()
state = {"rules": {}, "stamp": None, "served": {}, "active": 0, "most": 0}


def answer_for(path):
    with lock:
        rules_file = f"{FOLDER}/rules.json"
        stamp = os.stat(rules_file).st_mtime_ns if os.path.exists(rules_file) else None
        if stamp != state["stamp"]:
            state["stamp"] = stamp
            state["rules"] = json.load(open(rules_file)) if stamp else {}
            state["served"] = {}
        for piece, answers in state["rules"].items():
            if piece in path:
                count = state["served"].get(piece, 0)
                state["served"][piece] = count + 1
                return answers[min(count, len(answers) - 1)]
        return "ok"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.serve()

    def do_POST(self):
        self.serve()

    def serve(self):
        with lock:
            state["active"] += 1
            if state["active"] > state["most"]:
                state["most"] = state["active"]
                open(f"{FOLDER}/most.txt", "w").write(str(state["most"]))
        try:
            answer = answer_for(self.path)
            with lock:
                open(f"{FOLDER}/requests.log", "a").write(f"{self.path} {answer}\n")
            self.answer(answer)
        finally:
            with lock:
                state["active"] -= 1

    def send(self, status, body, length=None, extra=()):
        self.send_response(status)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def answer(self, answer):
        body_length = int(self.headers.get("Content-Length", 0))
        sent = self.rfile.read(body_length) if body_length else b""
        file = f"{FOLDER}/{self.path.removeprefix('/test/').split('?')[0]}"
        if answer == "500":
            return self.send(500, b"down for a while")
        if answer == "stall":
            time.sleep(3)
            self.close_connection = True
            return
        if answer == "notjson":
            return self.send(200, b"this is no list")
        if answer.startswith("text:"):
            return self.send(200, answer.removeprefix("text:").encode())
        if answer == "nodata":
            self.send_response(204)
            self.end_headers()
            return
        if answer.startswith("redirect:"):
            return self.send(302, b"", extra=[("Location", answer.removeprefix("redirect:"))])
        if answer == "echo":
            said = {"method": self.command, "headers": dict(self.headers), "body": sent.decode()}
            return self.send(200, json.dumps(said).encode())
        if answer == "slow":
            time.sleep(0.2)
        if not os.path.isfile(file):
            return self.send(404, b"no such file")
        body = open(file, "rb").read()
        if answer == "cut":
            self.close_connection = True
            return self.send(200, body[: len(body) // 2], length=len(body))
        if answer == "badcrc":
            body = bytes([body[0] ^ 1]) + body[1:]
        if answer == "trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for start in range(0, len(body), 512):
                self.wfile.write(body[start:start + 512])
                self.wfile.flush()
                time.sleep(0.02)
            return
        self.send(200, body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # Ten downloads connect at once; on a busy machine a queue of five (the default) drops some of their connections,
    # which then wait out the client's growing retries and can take longer than a test waits.
    request_queue_size = 64

    def handle_error(self, request, client_address):
        pass  # a client that was killed midway


def listen(context=None):
    server = Server(("127.0.0.1", 0), Handler)
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


loopback.greet(plain=listen(), trusted=listen(loopback.tls_context(FOLDER, "trusted")),
               stranger=listen(loopback.tls_context(FOLDER, "stranger")))
threading.Event().wait()
