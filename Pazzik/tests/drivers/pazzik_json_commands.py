"""An independent client of the meter test board's own JSON commands, on
the end-to-end checks' connection (orvane_unit.Unit, PyCryptodome's Keccak
for elevated access). Two connections, one of them elevated; what each
request was answered is printed as one JSON object for the test to judge.

    pazzik_json_commands.py PORT
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402


def plain(reply):
    return [reply.get("errorCode"), reply.get("errorString")]


def status_until(client, done, seconds=20):
    end = time.monotonic() + seconds
    status = client.status()
    while not done(status) and time.monotonic() < end:
        time.sleep(0.05)
        status = client.status()
    return status


def main():
    port = int(sys.argv[1])
    if unit.keccak is None:
        print(json.dumps({"error": "no Keccak"}))
        return
    first = unit.Unit(port=port, elevate=False, handshake=False)
    second = unit.Unit(port=port, elevate=True, handshake=True)
    out = {}
    out["clients"] = status_until(second, lambda s: s["numJClients"] >= 2)["numJClients"]

    run = {"command": "run"}
    out["plcFraction"] = plain(first.ask(dict(run, mode="plcMode", voltage=230.5, current=1.0)))
    out["plcWhole"] = plain(first.ask(dict(run, mode="plcMode", voltage=230, current=1.5)))
    shown = status_until(second, lambda s: s["operatingMode"] == "plc")
    out["plcSeen"] = [shown["operatingMode"], shown["plcModeVoltage"], shown["plcModeCurrent"]]
    out["idle"] = plain(first.ask(dict(run, mode="idleMode")))
    out["disconnectNoBv"] = plain(first.ask(dict(run, mode="disconnectMode", current=5.0, enaBV=False)))
    out["disconnect"] = plain(first.ask(dict(run, mode="disconnectMode", current=0, enaBV=False)))
    out["disconnectSeen"] = status_until(second, lambda s: s["operatingMode"] == "disconnect")["operatingMode"]
    first.ask(dict(run, mode="idleMode"))

    waves = {"command": "waveforms"}
    out["names"] = first.ask(dict(waves, type="getNames")).get("fileNames")
    out["read"] = first.ask(dict(waves, type="read", waveformName="b.wave")).get("waveform")
    out["readOutside"] = plain(first.ask(dict(waves, type="read", waveformName="../x.wave")))
    out["writeOutside"] = plain(first.ask(dict(waves, type="write", waveformName="../x.wave", waveform="1 2 3")))
    out["wavesUnknown"] = plain(first.ask(dict(waves, type="erase")))
    out["wavesNoType"] = plain(first.ask(waves))

    out["saveTestResults"] = plain(first.ask({"command": "set", "type": "saveTestResults"}))
    out["sequenceResults"] = first.ask({"command": "get", "type": "sequenceResults"}).get("sequenceResults")
    out["metrologyFd"] = sorted(first.ask({"command": "get", "type": "metrologyFd"}).get("metrologyFd", {}).keys())

    elevated = {"command": "elevatedCommand"}
    out["notElevated"] = plain(first.ask(dict(elevated, type="getVrmRelay", addr=1, relay=0)))
    bpp = dict(elevated, type="customSerialBpp", addr=1, cmd0=2, cmd1=3, payload="", expectedLenReturnBody=0,
               timeout=100)
    out["addr256"] = plain(second.ask(dict(bpp, addr=256)))
    out["cmd1Negative"] = plain(second.ask(dict(bpp, cmd1=-1)))
    out["relayAddr300"] = plain(second.ask(dict(elevated, type="getVrmRelay", addr=300, relay=0)))
    out["relayNoRelay"] = plain(second.ask(dict(elevated, type="getVrmRelay", addr=1)))
    first.close()
    second.close()
    print(json.dumps(out))


if __name__ == "__main__":
    main()
