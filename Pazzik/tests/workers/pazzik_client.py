"""An independent client of the meter test board's JSON protocol
(NUL-terminated frames), reading the status by its own names.

    pazzik_client.py PORT status        one "systemStatus", printed
    pazzik_client.py PORT keys          the keys of one "systemStatus"
    pazzik_client.py PORT prompt [WRONG]
        waits for a prompt, reads its state and text, sends WRONG first when
        given ("double", "bool", "info", "error": an answer the prompt does
        not take), answers it as its state asks, and reads the state after
Prints one JSON object; a connection that cannot be made gives {"error": ...}.
"""
import json
import socket
import sys
import time

ANSWERS = {"infoMsg": {"type": "info"}, "errorMsg": {"type": "error"}}
WRONG = {"double": {"type": "double", "response": 1.5}, "bool": {"type": "bool", "response": True},
         "info": {"type": "info"}, "error": {"type": "error"}}


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.buf = b""
        self.count = 0

    def ask(self, obj):
        self.count += 1
        obj["uuid"] = "5d0b7f3c-0000-4000-8000-%012d" % self.count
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
            time.sleep(0.05)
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
    if mode == "keys":
        print(json.dumps({"keys": sorted(client.status().keys())}))
        return
    out = {}
    shown = client.status_until(lambda s: s["userInputState"] != "none")
    out["state"], out["message"] = shown["userInputState"], shown["userInputStateMsg"]
    if len(sys.argv) > 3:
        wrong = client.ask(dict(WRONG[sys.argv[3]], command="waitState"))
        out["wrong"] = [wrong.get("errorCode"), wrong.get("errorString")]
        out["afterWrong"] = client.status()["userInputState"]
    answer = client.ask(dict(ANSWERS.get(shown["userInputState"], {"type": "info"}), command="waitState"))
    out["answer"] = [answer.get("errorCode"), answer.get("errorString")]
    out["after"] = client.status_until(lambda s: s["userInputState"] == "none")["userInputState"]
    print(json.dumps(out))


main()
