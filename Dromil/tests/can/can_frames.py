#!/usr/bin/python3
"""Builds and decodes the charger links' CAN frames from their tables,
independently of the instrument's code.

Reads one JSON request on stdin:
  {"encode": [{"frame": NAME, field: value, ...}, ...],
   "decode": [{"id": ID, "data": HEX}, ...],
   "random": {"frame": NAME, "count": N, "seed": S}}
and writes {"encoded": [HEX...], "decoded": [{...}...], "random": [{fields, "data": HEX}...]}.
"""
import json
import random
import struct
import sys


def pack_bits(fields, length=8):
    value = 0
    for first, width, field in fields:
        if not 0 <= field < (1 << width):
            raise ValueError("%d does not fit %d bits" % (field, width))
        value |= field << first
    return value.to_bytes(length, "little")


def unpack_bits(data, first, width):
    return (int.from_bytes(data, "little") >> first) & ((1 << width) - 1)


def flags(names, record):
    return sum(1 << bit for bit, name in enumerate(names) if record.get(name, False))


VEHICLE_FAULTS = ["batteryOvervoltage", "batteryUndervoltage", "batteryCurrentDifferential",
                  "highBatteryTemperature", "voltageDifferential"]
VEHICLE_FLAGS = ["vehicleChargingEnabled", "vehicleShiftPosition", "otherVehicleFaults"]
CHARGER_FLAGS = ["chargerStatus", "chargerMalfunction", "chargerConnectorLock", "batteryIncompatibility",
                 "batteryMalfunction", "chargingStopControl"]

TESLA_STATUS_FIELDS = [("currentLimitHalfAmps", 0, 8), ("pilotState", 8, 2), ("numPhases", 10, 2),
                       ("lineVoltage", 16, 9), ("line2Voltage", 33, 9), ("line3Voltage", 42, 9),
                       ("groundResistance", 51, 12)]


def encode(f):
    name = f["frame"]
    if name == "tesla_status":
        values = dict(f, currentLimitHalfAmps=int(round(f["currentLimit"] * 2)))
        return pack_bits([(first, width, int(values[key])) for key, first, width in TESLA_STATUS_FIELDS])
    if name == "tesla_billing":
        tenths = int(round(f["billingEnergy"] * 10))
        return b"\x00" + tenths.to_bytes(3, "little") + bytes(4)
    if name == "tesla_multiplexed":
        return bytes([f["multiplexer"]]) + bytes(f["bytes"])
    if name == "chademo_108":
        return struct.pack("<BHBHxx", f["weldingDetection"], f["availableOutputVoltage"],
                           f["availableOutputCurrent"], f["thresholdVoltage"])
    if name == "chademo_109":
        return struct.pack("<BHBxBBB", f["chademoProtocolNumber"], f["presentVoltage"], f["presentCurrent"],
                           flags(CHARGER_FLAGS, f), f["remainingChargingTime"], f["remainingChargingTimeExtended"])
    raise ValueError("unknown frame " + name)


def decode(frame_id, data):
    if frame_id == 0x30C:
        return {"length": len(data), "request": data[0]}
    if frame_id == 0x100:
        zeros = data[0:4] + data[7:8]
        voltage, capacity = struct.unpack("<4xHBx", data)
        return {"maximumBatteryVoltage": voltage, "totalBatteryCapacity": capacity, "zerosClear": not any(zeros)}
    if frame_id == 0x101:
        time, extended = struct.unpack("<xBB5x", data)
        return {"maximumChargingTime": time, "maximumChargingTimeExtended": extended,
                "zerosClear": data[0] == 0 and not any(data[3:])}
    if frame_id == 0x102:
        protocol, target, current, faults, states, remaining = struct.unpack("<BHBBBBx", data)
        record = {"chademoProtocolNumber": protocol, "targetBatteryVoltage": target,
                  "chargingCurrentRequest": current, "remainingBatteryCapacity": remaining,
                  "zerosClear": data[7] == 0 and faults < 32 and states < 8}
        record.update({name: bool(faults >> bit & 1) for bit, name in enumerate(VEHICLE_FAULTS)})
        record.update({name: bool(states >> bit & 1) for bit, name in enumerate(VEHICLE_FLAGS)})
        return record
    if frame_id == 0x31C:
        record = {key: unpack_bits(data, first, width) for key, first, width in TESLA_STATUS_FIELDS}
        record["currentLimit"] = record.pop("currentLimitHalfAmps") * 0.5
        return record
    if frame_id == 0x536:
        return {"billingEnergy": int.from_bytes(data[1:4], "little") * 0.1}
    if frame_id == 0x108:
        welding, voltage, current, threshold = struct.unpack("<BHBH", data[:6])
        return {"weldingDetection": welding, "availableOutputVoltage": voltage,
                "availableOutputCurrent": current, "thresholdVoltage": threshold}
    if frame_id == 0x109:
        protocol, voltage, current, status, remaining, extended = struct.unpack("<BHBxBBB", data)
        record = {"chademoProtocolNumber": protocol, "presentVoltage": voltage, "presentCurrent": current,
                  "remainingChargingTime": remaining, "remainingChargingTimeExtended": extended}
        record.update({name: bool(status >> bit & 1) for bit, name in enumerate(CHARGER_FLAGS)})
        return record
    return {}


def random_fields(name, rng):
    if name == "tesla_status":
        return {"frame": name, "currentLimit": rng.randrange(256) * 0.5, "pilotState": rng.randrange(4),
                "numPhases": rng.randrange(4), "lineVoltage": rng.randrange(512),
                "line2Voltage": rng.randrange(512), "line3Voltage": rng.randrange(512),
                "groundResistance": rng.randrange(4096)}
    if name == "chademo_108":
        return {"frame": name, "weldingDetection": rng.randrange(256),
                "availableOutputVoltage": rng.randrange(65536), "availableOutputCurrent": rng.randrange(256),
                "thresholdVoltage": rng.randrange(65536)}
    if name == "chademo_109":
        record = {"frame": name, "chademoProtocolNumber": rng.randrange(256),
                  "presentVoltage": rng.randrange(65536), "presentCurrent": rng.randrange(256),
                  "remainingChargingTime": rng.randrange(256), "remainingChargingTimeExtended": rng.randrange(256)}
        record.update({flag: rng.random() < 0.5 for flag in CHARGER_FLAGS})
        return record
    raise ValueError("no random form of " + name)


def main():
    request = json.load(sys.stdin)
    answer = {"encoded": [encode(f).hex() for f in request.get("encode", [])],
              "decoded": [decode(int(d["id"]), bytes.fromhex(d["data"])) for d in request.get("decode", [])]}
    wanted = request.get("random")
    if wanted:
        rng = random.Random(wanted.get("seed", 1))
        answer["random"] = []
        for _ in range(wanted["count"]):
            fields = random_fields(wanted["frame"], rng)
            answer["random"].append(dict(fields, data=encode(fields).hex()))
    json.dump(answer, sys.stdout)


if __name__ == "__main__":
    main()
