"""An independent client of the meter test board's JSON protocol, on the
end-to-end checks' own connection (orvane_unit.Unit), reading the status by
its own names.

    pazzik_client.py PORT status        one "systemStatus", printed
    pazzik_client.py PORT keys          the keys of one "systemStatus"
    pazzik_client.py PORT disconnect    disconnect mode asked with no load and
        no back voltage, then the mode the status reads
    pazzik_client.py PORT prompt [WRONG [EXPECTED]]
        waits for a prompt, reads its state and text, sends WRONG first when
        given ("double", "bool", "info", "error": an answer the prompt does
        not take; "" for none), answers it as its state asks, and reads the
        state after; with EXPECTED, other prompts met before and after (a
        busy host's late bus answers) are answered and listed in "others"
Prints one JSON object; a connection that cannot be made gives {"error": ...}.
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402

ANSWERS = {"infoMsg": {"type": "info"}, "errorMsg": {"type": "error"}}
WRONG = {"double": {"type": "double", "response": 1.5}, "bool": {"type": "bool", "response": True},
         "info": {"type": "info"}, "error": {"type": "error"}}


def status_until(client, done, seconds=30):
    end = time.monotonic() + seconds
    status = client.status()
    while not done(status) and time.monotonic() < end:
        time.sleep(0.05)
        status = client.status()
    return status


def main():
    port, mode = int(sys.argv[1]), sys.argv[2]
    sock = unit.try_connect(timeout=10, port=port)
    if sock is None:
        print(json.dumps({"error": "no connection to port %d" % port}))
        return
    client = unit.Unit(sock=sock, elevate=False, handshake=False)
    if mode == "status":
        print(json.dumps(client.status()))
        return
    if mode == "keys":
        print(json.dumps({"keys": sorted(client.status().keys())}))
        return
    if mode == "disconnect":
        # A busy host's late bus answer refuses the mode with its error
        # prompt: answered, and the mode asked again.
        refused = []
        for _ in range(5):
            asked = client.ask({"command": "run", "mode": "disconnectMode", "current": 0.0, "enaBV": False})
            if asked.get("errorCode") == 0:
                break
            refused.append(asked.get("errorString"))
            shown = status_until(client, lambda s: s["userInputState"] != "none", 5)
            if shown["userInputState"] != "none":
                client.ask(dict(ANSWERS.get(shown["userInputState"], {"type": "info"}), command="waitState"))
        entered = status_until(client, lambda s: s["operatingMode"] != "idle")["operatingMode"]
        print(json.dumps({"answer": [asked.get("errorCode"), asked.get("errorString")], "mode": entered,
                          "refused": refused}))
        return
    out = {"others": []}
    expected = sys.argv[4] if len(sys.argv) > 4 else None

    def other(s):
        """A prompt that is not the one looked for, answered; False else."""
        if expected is None or s["userInputState"] == "none" or s["userInputStateMsg"] == expected:
            return False
        out["others"].append(s["userInputStateMsg"])
        client.ask(dict(ANSWERS.get(s["userInputState"], {"type": "info"}), command="waitState"))
        return True

    shown = status_until(client, lambda s: s["userInputState"] != "none" and not other(s), 50)
    out["state"], out["message"] = shown["userInputState"], shown["userInputStateMsg"]
    if len(sys.argv) > 3 and sys.argv[3]:
        wrong = client.ask(dict(WRONG[sys.argv[3]], command="waitState"))
        out["wrong"] = [wrong.get("errorCode"), wrong.get("errorString")]
        out["afterWrong"] = client.status()["userInputState"]
    answer = client.ask(dict(ANSWERS.get(shown["userInputState"], {"type": "info"}), command="waitState"))
    out["answer"] = [answer.get("errorCode"), answer.get("errorString")]
    out["after"] = status_until(client, lambda s: not other(s) and s["userInputState"] == "none")["userInputState"]
    print(json.dumps(out))


main()
