#!/usr/bin/env python3
"""Stands in for the power-line modems of both sides of a veth pair.

It listens on the charger's veth end (promiscuous, every frame in either
direction), answers each CM_SET_KEY.REQ with a CM_SET_KEY.CNF, and for every
M-Sound a vehicle sends it gives the charger one CM_ATTEN_PROFILE.IND at a
set level, as the charger's modem would after measuring the sound. What the
charger must hear is sent from the vehicle's end of the pair, so that it
arrives at the charger's end from the wire: a socket never hears frames
sent out of its own interface by another socket. Every HomePlug frame
it sees is written to the log as one JSON object a line, in order.

Standard library only, independent of the program's own frame code.
"""
import argparse
import json
import socket
import struct
import sys
import time

ETH_P_ALL = 0x0003
ETH_P_HPAV = 0x88E1
SOL_PACKET = 263
PACKET_ADD_MEMBERSHIP = 1
PACKET_MR_PROMISC = 1
PACKET_OUTGOING = 4

NAMES = {
    0x6008: "CM_SET_KEY.REQ", 0x6009: "CM_SET_KEY.CNF",
    0x6064: "CM_SLAC_PARAM.REQ", 0x6065: "CM_SLAC_PARAM.CNF",
    0x606A: "CM_START_ATTEN_CHAR.IND",
    0x606E: "CM_ATTEN_CHAR.IND", 0x606F: "CM_ATTEN_CHAR.RSP",
    0x6076: "CM_MNBC_SOUND.IND",
    0x607C: "CM_SLAC_MATCH.REQ", 0x607D: "CM_SLAC_MATCH.CNF",
    0x6086: "CM_ATTEN_PROFILE.IND",
}

MODEM_MAC = bytes.fromhex("00b052aabbcc")
MODEM_NONCE = bytes.fromhex("5a5a5a5a")


def mac_text(raw):
    return ":".join("%02x" % b for b in raw)


def pad(frame):
    return frame + bytes(max(0, 60 - len(frame)))


def header(dst, src, mmtype):
    return dst + src + struct.pack("!H", ETH_P_HPAV) + struct.pack("<BHH", 1, mmtype, 0)


def details(mmtype, body):
    """The fields a test compares, read by offsets of the message layouts."""
    if mmtype == 0x6008 and len(body) >= 38:
        return {"nid": body[14:21].hex(), "key": body[22:38].hex()}
    if mmtype == 0x607D and len(body) >= 90:
        return {"runId": body[50:58].hex(), "nid": body[66:73].hex(), "nmk": body[74:90].hex()}
    if mmtype == 0x6064 and len(body) >= 10:
        return {"runId": body[2:10].hex()}
    if mmtype == 0x6076 and len(body) >= 20:
        return {"count": body[19]}
    if mmtype == 0x606E and len(body) >= 52:
        groups = body[51]
        return {"groups": groups, "levels": sorted(set(body[52:52 + groups]))}
    return {}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interface", required=True, help="the charger's veth end")
    parser.add_argument("--wire", required=True, help="the vehicle's veth end")
    parser.add_argument("--level", type=int, default=20, help="attenuation of every group, dB")
    parser.add_argument("--groups", type=int, default=58)
    parser.add_argument("--set-key-result", type=int, default=1)
    parser.add_argument("--log", required=True)
    parser.add_argument("--ready", help="file written once the socket listens")
    args = parser.parse_args()

    sock = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ETH_P_ALL))
    sock.bind((args.interface, 0))
    index = socket.if_nametoindex(args.interface)
    sock.setsockopt(SOL_PACKET, PACKET_ADD_MEMBERSHIP, struct.pack("iHH8s", index, PACKET_MR_PROMISC, 0, b""))
    charger_mac = sock.getsockname()[4][:6]
    wire = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ETH_P_HPAV))
    wire.bind((args.wire, ETH_P_HPAV))
    log = open(args.log, "a", buffering=1)
    if args.ready:
        with open(args.ready, "w") as ready:
            ready.write("listening\n")
    start = time.monotonic()

    while True:
        frame, address = sock.recvfrom(2048)
        if len(frame) < 19 or struct.unpack("!H", frame[12:14])[0] != ETH_P_HPAV:
            continue
        dst, src = frame[0:6], frame[6:12]
        if src == MODEM_MAC:
            continue  # our own answers, seen again on the way out
        mmv, mmtype = frame[14], struct.unpack("<H", frame[15:17])[0]
        body = frame[19:]
        entry = {"t": round(time.monotonic() - start, 3), "type": NAMES.get(mmtype, "0x%04X" % mmtype),
                 "src": mac_text(src), "dst": mac_text(dst), "fromCharger": address[2] == PACKET_OUTGOING,
                 "mmv": mmv}
        entry.update(details(mmtype, body))
        log.write(json.dumps(entry) + "\n")

        from_charger = address[2] == PACKET_OUTGOING
        answer = wire if from_charger else sock
        if mmtype == 0x6008 and len(body) >= 38:
            # Result, then the nonces, protocol and its run numbers as asked.
            cnf = bytes([args.set_key_result]) + MODEM_NONCE + body[1:5] + body[9:14]
            answer.send(pad(header(src, MODEM_MAC, 0x6009) + cnf))
        elif mmtype == 0x6076 and not from_charger:
            profile = src + bytes([args.groups, 0]) + bytes([args.level] * args.groups)
            wire.send(pad(header(charger_mac, MODEM_MAC, 0x6086) + profile))


if __name__ == "__main__":
    sys.exit(main())
