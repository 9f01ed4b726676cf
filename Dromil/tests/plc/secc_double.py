#!/usr/bin/python3
"""The charger's communication controller (SECC) as a test double, standard
library only and independent of the tester's own EXI codec: it answers SDP
and serves one TCP connection at a time, replaying the reference vectors'
frames and checking each request byte for byte against the vector a scripted
session expects.

It is started in a network namespace of its own, with the far end of a veth
pair moved into it by the test; it configures that end once it reads "go" on
its standard input, then prints one JSON object per line for every event:
  {"event": "started"} (in its own namespace, before it waits for "go")
  {"event": "ready", "address": ..., "port": ...}
  {"event": "sdp", "hex": ..., "source": ..., "sourcePort": ..., "destination": ...}
  {"event": "connected", "port": <the vehicle's local port>}
  {"event": "request", "step": i, "expected": <vector name or null>, "hex": ..., "match": bool,
   "answered": {"message": "PreChargeRes", "responseCode": "OK", "statusCode": "EVSE_Ready",
                "presentVoltage": 385.0, "presentCurrent": 99.5}}
    (what its answer says, from the vector's own fields, those it holds; a
    reply of the test's own bytes names its message as "answers")
  {"event": "closed"}
  {"event": "error", "text": ...}

The script (a JSON file) names the vectors:
  {"sdp": "ok" | "short" | "tls" | "wrongVersion" | "refused" | "none",
   "quiet": true (optional: report only requests that differ from their vector;
                  whoever follows the answers then sees only theirs),
   "steps": [{"expect": "din70121/SessionSetupReq" or null (take any request),
              "reply": "din70121/SessionSetupRes_OK_NewSessionEstablished",
              "replyHex": "01fe8001..." (instead of "reply": a frame the vectors lack),
              "answers": "WeldingDetectionRes" (with "replyHex": the message it is),
              "pieces": [3, 5] (optional: send the reply cut at these offsets; "bytes":
                                one byte a piece),
              "pieceGapMs": 40 (optional: the pause before each piece after the first),
              "times": 400 (optional: this step answers that many requests; -1
                            every later one)}]}
"""

import argparse
import ipaddress
import json
import os
import select
import socket
import struct
import subprocess
import sys
import time

SDP_PORT = 15118
SECC_ADDRESS = "fe80::2"
SECC_TCP_PORT = 61851
REFUSED_PORT = 61852


def emit(**event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


def load_vectors(folder):
    """The vectors' frames, and what each answer says, by name."""
    vectors = {}
    answers = {}
    for name, stem in (("appHandshake.json", "appHandshake"), ("din70121.json", "din70121"),
                       ("iso15118-2.json", "iso15118-2")):
        with open(os.path.join(folder, name)) as f:
            for vector in json.load(f):
                vectors[stem + "/" + vector["name"]] = bytes.fromhex(vector["v2gtp"])
                answers[stem + "/" + vector["name"]] = describe(vector)
    return vectors, answers


def find(fields, key):
    """The first value under key at any depth of the decoded fields."""
    if isinstance(fields, dict):
        if key in fields:
            return fields[key]
        for value in fields.values():
            found = find(value, key)
            if found is not None:
                return found
    return None


def physical(value):
    return value["Value"] * 10.0 ** value["Multiplier"]


def describe(vector):
    """The message, its codes and the charger's present output, as decoded in the vector."""
    body = find(vector["fields"], vector["message"]) or {}
    said = {"message": vector["message"]}
    if "ResponseCode" in body:
        said["responseCode"] = body["ResponseCode"]
    status = body.get("DC_EVSEStatus", {})
    if "EVSEStatusCode" in status:
        said["statusCode"] = status["EVSEStatusCode"]
    for key, field in (("presentVoltage", "EVSEPresentVoltage"), ("presentCurrent", "EVSEPresentCurrent")):
        if field in body:
            said[key] = physical(body[field])
    return said


def sdp_answer(kind, port):
    address = ipaddress.IPv6Address(SECC_ADDRESS).packed
    answer = struct.pack(">BBHI", 0x01, 0xFE, 0x9001, 20) + address + struct.pack(">HBB", port, 0x10, 0x00)
    if kind == "short":
        return answer[:27]
    if kind == "tls":
        return answer[:26] + b"\x00" + answer[27:]
    if kind == "wrongVersion":
        return b"\x02" + answer[1:]
    return answer


def configure(interface):
    def run(*arguments):
        subprocess.run(arguments, check=True)

    with open("/proc/sys/net/ipv6/conf/%s/accept_dad" % interface, "w") as f:
        f.write("0")
    run("ip", "link", "set", "lo", "up")
    run("ip", "link", "set", interface, "up")
    run("ip", "-6", "addr", "add", SECC_ADDRESS + "/64", "dev", interface, "nodad")


def read_frame(connection):
    """One V2GTP frame, header then exactly its payload; None once closed."""
    def read_exactly(count):
        data = b""
        while len(data) < count:
            piece = connection.recv(count - len(data))
            if not piece:
                return None
            data += piece
        return data

    header = read_exactly(8)
    if header is None:
        return None
    length = struct.unpack(">I", header[4:8])[0]
    if length > 4096:
        return header
    payload = read_exactly(length)
    return None if payload is None else header + payload


def send_reply(connection, reply, pieces, gap_ms=0):
    start = 0
    for cut in pieces or []:
        connection.sendall(reply[start:cut])
        start = cut
        time.sleep(gap_ms / 1000.0)
    connection.sendall(reply[start:])


def serve_connection(connection, script, vectors, answers, step_index):
    steps = script.get("steps", [])
    while True:
        frame = read_frame(connection)
        if frame is None:
            emit(event="closed")
            return step_index
        if step_index >= len(steps):
            emit(event="request", step=step_index, expected=None, hex=frame.hex(), match=False)
            emit(event="error", text="a request beyond the script")
            return step_index
        step = steps[step_index]
        expected = step.get("expect")
        match = expected is None or vectors[expected] == frame
        # An answer the vectors lack comes as bytes of the test's own.
        if "replyHex" in step:
            reply = bytes.fromhex(step["replyHex"])
            answered = {"message": step["answers"]} if "answers" in step else {}
        else:
            reply = vectors[step["reply"]]
            answered = answers[step["reply"]]
        if not match or not script.get("quiet"):
            emit(event="request", step=step_index, expected=expected, hex=frame.hex(), match=match,
                 answered=answered)
        pieces = step.get("pieces")
        if pieces == "bytes":
            pieces = list(range(1, len(reply)))
        send_reply(connection, reply, pieces, step.get("pieceGapMs", 0))
        times = step.get("times", 1)
        if times > 0:
            step["times"] = times - 1
            if times == 1:
                step_index += 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vectors", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--interface", default="secc0")
    options = parser.parse_args()
    with open(options.script) as f:
        script = json.load(f)
    vectors, answers = load_vectors(options.vectors)

    # Running here means the namespace is ours: the far end may be moved in.
    emit(event="started")
    if sys.stdin.readline().strip() != "go":
        return 1
    configure(options.interface)
    index = socket.if_nametoindex(options.interface)

    sdp = socket.socket(socket.AF_INET6, socket.SOCK_DGRAM)
    sdp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sdp.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_RECVPKTINFO, 1)
    sdp.bind(("::", SDP_PORT))
    group = socket.inet_pton(socket.AF_INET6, "ff02::1") + struct.pack("@I", index)
    sdp.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_JOIN_GROUP, group)

    server = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((SECC_ADDRESS, SECC_TCP_PORT, 0, index))
    server.listen(4)
    emit(event="ready", address=SECC_ADDRESS, port=SECC_TCP_PORT)

    kind = script.get("sdp", "ok")
    step_index = 0
    while True:
        readable, _, _ = select.select([sdp, server, sys.stdin], [], [])
        if sys.stdin in readable and not sys.stdin.readline():
            return 0
        if sdp in readable:
            data, ancillary, _, source = sdp.recvmsg(1500, socket.CMSG_SPACE(20))
            destination = None
            for level, kind_of, value in ancillary:
                if level == socket.IPPROTO_IPV6 and kind_of == socket.IPV6_PKTINFO:
                    destination = socket.inet_ntop(socket.AF_INET6, value[:16])
            emit(event="sdp", hex=data.hex(), source=source[0].split("%")[0], sourcePort=source[1],
                 destination=destination)
            if kind != "none":
                port = REFUSED_PORT if kind == "refused" else SECC_TCP_PORT
                sdp.sendto(sdp_answer(kind, port), source)
        if server in readable:
            connection, peer = server.accept()
            emit(event="connected", port=peer[1])
            with connection:
                step_index = serve_connection(connection, script, vectors, answers, step_index)


if __name__ == "__main__":
    sys.exit(main())
