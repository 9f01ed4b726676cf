#!/usr/bin/python3
"""Writes the seeds of the harnesses of what the instruments' peers send
(fuzz_V2gtpFrameReader, fuzz_SdpClient, fuzz_SlacRun, fuzz_TeslaCan,
fuzz_ChademoCan, fuzz_StationLine, fuzz_HttpRequest), each in the record
layout its harness reads, into OUT_DIR/<harness without fuzz_>/.
Usage: peer_seeds.py OUT_DIR"""
import os
import struct
import sys

out = sys.argv[1]
seeds = {}


def seed(harness, name, data):
    seeds.setdefault(harness, {})[name] = bytes(data)


# V2G transport: piece size and close flag, buffer room, payload type, stream.
def v2gtp(payload_type, payload):
    return bytes([0x01, 0xFE]) + struct.pack(">HI", payload_type, len(payload)) + payload


exi = bytes.fromhex("809802004a18c10cc0")  # a few bytes of an EXI body
seed("V2gtpFrameReader", "one_exi_frame", bytes([16, 64, 0]) + v2gtp(0x8001, exi))
seed("V2gtpFrameReader", "two_frames_bytewise", bytes([0x80, 64, 0]) + v2gtp(0x8001, exi) * 2)
seed("V2gtpFrameReader", "sdp_type", bytes([8, 64, 1]) + v2gtp(0x9001, bytes(20)))
seed("V2gtpFrameReader", "longer_than_the_buffer", bytes([64, 1, 0]) + v2gtp(0x8001, bytes(64)))
seed("V2gtpFrameReader", "wrong_version_then_frame", bytes([4, 64, 0]) + b"\x02\xfd" + bytes(6) + v2gtp(0x8001, exi))
seed("V2gtpFrameReader", "cancelled", bytes([1, 64, 2]) + v2gtp(0x8001, exi) * 3)


# SDP: per datagram a byte of length << 1 | other interface, then the bytes.
def datagram(data, other_interface=False):
    return bytes([len(data) << 1 | int(other_interface)]) + data


def sdp_response(address, port, security=0x10, transport=0x00):
    return v2gtp(0x9001, address + struct.pack(">H", port) + bytes([security, transport]))


link_local = bytes.fromhex("fe800000000000000201b2fffe520001")
global_address = bytes.fromhex("20010db8000000000000000000000001")
seed("SdpClient", "link_local_answer", datagram(sdp_response(link_local, 15118)))
seed("SdpClient", "global_answer", datagram(sdp_response(global_address, 61851)))
seed("SdpClient", "other_interface_first",
     datagram(sdp_response(global_address, 1), True) + datagram(sdp_response(link_local, 15118)))
seed("SdpClient", "tls_refused", datagram(sdp_response(link_local, 15118, security=0x00)))
seed("SdpClient", "short_then_answer", datagram(bytes(12)) + datagram(sdp_response(link_local, 15118)))


# SLAC: per frame flags (1: raw frame, 2: last answer to one sent frame), a
# big-endian length, then the type (little-endian) and body, or the frame.
def slac(message_type, body, last=True):
    data = struct.pack("<H", message_type) + body
    return bytes([2 if last else 0]) + struct.pack(">H", len(data)) + data


def nothing():
    return bytes([3, 0, 0])


def run_id(n):
    return struct.pack(">Q", n)


evse_mac = bytes.fromhex("00b0520000aa")
set_key_confirm = slac(0x6009, bytes([1]) + struct.pack("<II", 1, 0) + bytes([4, 0, 0, 0, 0]))
param_confirm = slac(0x6065, bytes(6) + bytes([1, 6, 0]) + bytes(6) + bytes([0, 0]) + run_id(1))
atten_char = slac(0x606E, bytes([0, 0]) + bytes(6) + run_id(1) + bytes(17) + b"EVSE-0001".ljust(17, b"\0")
                  + bytes([1, 10]) + bytes([20] * 10))
match_confirm = slac(0x607D, bytes([0, 0]) + struct.pack("<H", 0x56) + bytes(17) + bytes(6)
                     + b"EVSE-0001".ljust(17, b"\0") + evse_mac + run_id(1) + bytes(8)
                     + bytes.fromhex("3e71c9a05d4f82") + bytes(1) + bytes(range(16)))
# One answer to each frame the vehicle sends: the key, the probe, three
# starts and one sound (the report answers the first start), the response
# to the report, the match, the key the charger handed over.
seed("SlacRun", "whole_association",
     set_key_confirm + param_confirm + atten_char + nothing() + nothing() + nothing() + nothing()
     + match_confirm + set_key_confirm)
seed("SlacRun", "probe_of_another_run", set_key_confirm + slac(0x6065, bytes(17) + run_id(7)))
seed("SlacRun", "report_too_many_groups",
     set_key_confirm + param_confirm
     + slac(0x606E, bytes(52) + bytes([59]) + bytes(59)))
seed("SlacRun", "modem_refuses_key", slac(0x6009, bytes(14)))
seed("SlacRun", "raw_frame_of_another_type",
     bytes([3]) + struct.pack(">H", 60) + bytes.fromhex("0a1b2c3d4e5f") + evse_mac + b"\x86\xdd" + bytes(46))


# CAN: per frame two bytes of identifier (top bit: extended), a length, data.
def can(identifier, data, extended=False):
    return struct.pack(">H", identifier | (0x8000 if extended else 0)) + bytes([len(data)]) + data


seed("TeslaCan", "status", can(0x31C, bytes([32, 0x05, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00])))
seed("TeslaCan", "info_and_serial",
     can(0x504, bytes([0x19]) + b"CHARGER") + can(0x504, bytes([0x1A]) + b"INFO-02")
     + can(0x514, bytes([0]) + b"SN12345") + can(0x514, bytes([1]) + b"6789012"))
seed("TeslaCan", "billing", can(0x536, bytes([0, 0x10, 0x27, 0, 0, 0, 0, 0])))
seed("TeslaCan", "short_and_extended", can(0x31C, bytes(4)) + can(0x31C, bytes(8), extended=True))
seed("ChademoCan", "limits_and_status",
     can(0x108, bytes([0, 0xF4, 0x01, 125, 0xC2, 0x01, 0, 0]))
     + can(0x109, bytes([2, 0x90, 0x01, 50, 0, 0x05, 60, 0])))
seed("ChademoCan", "short_status", can(0x109, bytes(7)) + can(0x108, bytes(5)))
seed("ChademoCan", "other_identifiers", can(0x100, bytes(8)) + can(0x7FF, bytes()))


# Station line: per piece a pause (ms), a big-endian length, then the bytes;
# the length's top bit set, the bytes are a frame's address, cmd0, cmd1 and
# body, which the harness frames with its CRC.
def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = (crc << 1 ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def bpp(cmd0, body, address=170, cmd1=0):
    return (bytes([0x02, address, cmd0, cmd1]) + struct.pack(">H", len(body)) + body
            + struct.pack(">H", crc16(body)) + b"\x03")


def piece(data, pause=0):
    return bytes([pause]) + struct.pack(">H", len(data)) + data


def framed(cmd0, body, address=170, cmd1=0, pause=0):
    return bytes([pause]) + struct.pack(">H", 0x8000 | 3 + len(body)) + bytes([address, cmd0, cmd1]) + body


content = b"0,1.0\n128,0.5\n"
seed("StationLine", "upload",
     piece(bpp(11, b"/home/root/upload.bin") + bpp(12, content) + bpp(13, struct.pack("<H", crc16(content)))))
seed("StationLine", "upload_name_with_nul", piece(bpp(11, b"/home/root/a\0b") + bpp(12, b"x")))
seed("StationLine", "feedback", piece(bpp(107, struct.pack("<6f", 240, 240, 240, 5, 5, 5))
                                      + bpp(108, struct.pack("<6f", 0, 120, 240, 0, 120, 240))))
frame = bpp(0, b"echo")
seed("StationLine", "gap_inside_a_frame", piece(frame[:5]) + piece(frame[5:], pause=40) + piece(frame))
seed("StationLine", "other_address_and_bad_crc",
     piece(bpp(1, b"", address=12) + bpp(0, b"x")[:-3] + b"\x00\x00\x03" + bpp(1, b"", address=254)))
seed("StationLine", "too_long", piece(b"\x02\xaa\x00\x00\x10\x01" + bytes(64)))
# The unit's command server: the JSON bodies of the generator requests, a
# key given twice (what leaks in Qt 5's parser), the other bodies it reads.
seed("StationLine", "generator_requests",
     framed(100, b'{"nCdefs":{},"ampXfrmState":{},"errDetect":false,"enableLineLock":true}')
     + framed(101, b'{"cyclesPeriod":10,"cyclesBrownout":2}')
     + framed(103, b'{"wfgCal":{},"saveToFile":true}')
     + framed(105, b'{"fileName":"dip.wave","data":"MCwxLjAK"}')
     + framed(102, b"", cmd1=1) + framed(104, b""))
seed("StationLine", "json_key_given_twice",
     piece(bpp(101, b'{"":[{}],"":[]}')) + framed(100, b'{"errDetect":false,"nCdefs":{"a":[1],"a":{}}}'))
seed("StationLine", "unit_commands",
     framed(6, bytes([192, 168, 1, 20, 255, 255, 255, 0])) + framed(5, b"uname -r", cmd1=1)
     + framed(106, b"dip.wave") + framed(4, b'{"type":"getStatus"}\0') + framed(10, b"") + framed(9, b""))

# HTTP: the piece size (1 + 64 * byte), then the request.
seed("HttpRequest", "index", b"\x00GET / HTTP/1.0\r\n\r\n")
seed("HttpRequest", "utility_screen",
     b"\x01GET /utilityScreen?setTargetBurdenIndex=3&disableAL6Relay=x&getResults HTTP/1.1\r\nHost: unit\r\n\r\n")
seed("HttpRequest", "live_fragment_zero_ended", b"\x00GET /liveActiveBurden2\0")
seed("HttpRequest", "post", b"\x00POST /status HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
seed("HttpRequest", "no_space", b"\x00GARBAGE\r\n\r\n")
seed("HttpRequest", "head_too_long", b"\xff" + b"GET /" + b"a" * 16400)

count = 0
for harness, files in seeds.items():
    os.makedirs(os.path.join(out, harness), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, harness, name), "wb") as f:
            f.write(data)
        count += 1
print(f"{count} seeds in {out}")
