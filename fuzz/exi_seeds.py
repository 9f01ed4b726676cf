#!/usr/bin/python3
"""Writes the EXI streams of the reference vectors, one file each, into a
folder: the seeds of fuzz_ExiCodec. Usage: exi_seeds.py VECTORS_DIR OUT_DIR"""
import json
import os
import sys

vectors, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
count = 0
for name in ("appHandshake.json", "din70121.json", "iso15118-2.json"):
    with open(os.path.join(vectors, name)) as f:
        for vector in json.load(f):
            # The message sets share vector names.
            with open(os.path.join(out, vector["schema"] + "-" + vector["name"]), "wb") as seed:
                seed.write(bytes.fromhex(vector["exi"]))
            count += 1
print(f"{count} seeds in {out}")
