#!/usr/bin/env python3
"""Writes a stand-in FPGA fuse file: a JEDEC file that names its MachXO2 part
and holds no fuse rows, for a program whose FPGA designs are not part of this
tree; the simulated boards report their current design and never need it.
Usage: fpga_placeholder_jed.py OUTPUT PART"""
import sys

out, part = sys.argv[1], sys.argv[2]
with open(out, "wb") as jed:
    jed.write(b"\x02*\r\n")
    jed.write(b"NOTE Stand-in design: no fuse rows*\r\n")
    jed.write(b"NOTE DEVICE NAME:\t" + part.encode() + b"*\r\n")
    jed.write(b"QF0*\r\nG0*\r\nF0*\r\n")
    jed.write(b"\x03")
