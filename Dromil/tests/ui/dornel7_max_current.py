#!/usr/bin/python3
"""Independent brute force of the Dornel7 load box's maximum current: the
resistances in float32 as the load box stores them, the currents summed in
float64. Reads a JSON calibration and volts from argv, prints JSON with the
maximum and the number of combinations tried."""
import itertools
import json
import sys

import numpy as np

f32 = np.float32
INF = np.inf
NONE, R1, R2, PAR, SER, R2F, PARF, SERF = 0, 1, 2, 3, 4, 18, 19, 20


def bank(r1, r2, mode):
    r1, r2 = f32(r1), f32(r2)
    with np.errstate(invalid="ignore", over="ignore"):
        return {R1: r1, R2: r2, PAR: f32(r1 * r2) / f32(r1 + r2), SER: f32(r1 + r2)}.get(mode, f32(INF))


def main():
    cal = json.loads(sys.argv[1])
    volts = float(sys.argv[2])
    c = {k: f32(v if v is not None else INF) for k, v in cal.items()}
    low = volts <= 300.0
    full = [NONE, R1, R2, PAR, SER] if low else [NONE, SER]
    b4 = [NONE, R1]
    b5 = [R2F, PARF, SERF] if low else [SERF]
    fixed = float(f32(f32(c["bigfansAmps"] + c["smallfanAmps"]) + c["psAmps"])) * (float(c["calVoltage"]) / volts)
    best, tried = 0.0, 0
    for m1, m2, m3, m4, m5 in itertools.product(full, full, full, b4, b5):
        tried += 1
        r = [bank(c["B1R1"], c["B1R2"], m1), bank(c["B2R1"], c["B2R2"], m2), bank(c["B3R1"], c["B3R2"], m3),
             c["B4R1"] if m4 == R1 else f32(INF),
             c["B5R1"] if m5 == PARF else bank(c["B5R1"], c["B5R2"], m5),
             {R2F: c["B5R2"], PARF: c["B5R2"], SERF: f32(c["B5R1"] + c["B5R2"])}.get(m5, f32(INF))]
        amps = fixed
        for ohms in r:
            amps += volts / float(ohms)
        best = max(best, amps)
    print(json.dumps({"max": best, "tried": tried}))


if __name__ == "__main__":
    main()
