"""An independent client of the unit's JSON protocol (NUL-terminated frames).

    dromil_client.py PORT status          one "systemStatus", printed
    dromil_client.py PORT prompt          the open prompt read by its names,
                                          answered, read again, answered again
Prints one JSON object; a connection that cannot be made gives {"error": ...}.
"""
import json
import socket
import sys
import time

ANSWERS = {"infoMsg": "info", "errorMsg": "error"}


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.buf = b""
        self.count = 0

    def ask(self, obj):
        self.count += 1
        obj["uuid"] = "6f1c2a7e-0000-4000-8000-%012d" % self.count
        self.sock.sendall(json.dumps(obj).encode() + b"\0")
        while True:
            while b"\0" not in self.buf:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise ConnectionError("closed")
                self.buf += chunk
            frame, self.buf = self.buf.split(b"\0", 1)
            reply = json.loads(frame.decode())
            if reply.get("uuid") == obj["uuid"]:
                return reply

    def status(self):
        return self.ask({"command": "get", "type": "systemStatus"})["systemStatus"]

    def status_until(self, done, seconds=30):
        end = time.monotonic() + seconds
        status = self.status()
        while not done(status) and time.monotonic() < end:
            time.sleep(0.1)
            status = self.status()
        return status


def main():
    port, mode = int(sys.argv[1]), sys.argv[2]
    try:
        client = Client(port)
    except OSError as e:
        print(json.dumps({"error": str(e)}))
        return
    if mode == "status":
        print(json.dumps(client.status()))
        return
    out = {}
    shown = client.status_until(lambda s: s["userInputState"] != "none")
    out["state"], out["message"] = shown["userInputState"], shown["userInputStateMsg"]
    answer = {"command": "waitState", "type": ANSWERS.get(shown["userInputState"], "info")}
    first = client.ask(dict(answer))
    out["answer"] = [first.get("errorCode"), first.get("errorString")]
    out["after"] = client.status_until(lambda s: s["userInputState"] == "none")["userInputState"]
    again = client.ask(dict(answer))
    out["again"] = [again.get("errorCode"), again.get("errorString")]
    print(json.dumps(out))


main()
