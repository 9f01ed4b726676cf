#!/usr/bin/env python3
"""Writes the stand-in companion-core image: a Cortex-M4 vector table whose
reset handler is an idle loop, for a program whose companion-core firmware is
not part of this tree; the simulated instrument plays that core."""
import struct
import sys

STACK_TOP = 0x20008000       # top of the upper tightly coupled memory, as the M4 sees it
RESET = 0x1FFF8008 | 1       # the word after the two vectors, in Thumb state
IDLE_LOOP = 0xE7FE           # b .

with open(sys.argv[1], "wb") as image:
    image.write(struct.pack("<IIHH", STACK_TOP, RESET, IDLE_LOOP, 0))
