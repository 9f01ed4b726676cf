#!/usr/bin/env python3
"""Writes a default metrology calibration of the charger tester: eight
channels (VA, VB, VC, IA, IB, IC, VD, ID) in the 2.0.1r layout, serial number
"DEFAULT", calibrated at 60 Hz. VA, IA, VD and ID carry the nominal worth of
one converter count (the simulated converters' scaling); VB, VC, IB and IC
factor 1 and offset 0.

    default_calibration.py OUTPUT MODEL
"""
import json
import sys

VOLTS_PER_COUNT = 1.25e-4
AMPS_PER_COUNT = 4e-5
VOLTAGE, CURRENT = 1, 2


def channel(index):
    voltage = index in (0, 1, 2, 6)
    scaled = index in (0, 3, 6, 7)
    factor = (VOLTS_PER_COUNT if voltage else AMPS_PER_COUNT) if scaled else 1.0
    return {
        "chanType": VOLTAGE if voltage else CURRENT,
        "_chanIndex": index,
        "engCallFactor": factor,
        "phaseCorr": 0.0,
        "offsetCorr": 0.0,
        "calPtsChan": index,
        "calPts": [],
        "adcTempPts": [],
        "ctTempPts": [],
        "seriesResistance": 0.0,
    }


def main():
    output, model = sys.argv[1], sys.argv[2]
    calibration = {
        "rev": "2.0.1r",
        "calDate": "2000-01-01 00:00:00.000",
        "technician": "",
        "model": model,
        "serialNo": "DEFAULT",
        "standardModel": "",
        "standardSerialNo": "",
        "chan": [channel(i) for i in range(8)],
        "calibratedFrequency": 60.0,
        "calibratedWithMeteringPhasors": True,
    }
    with open(output, "w") as out:
        json.dump(calibration, out, indent=4)


main()
