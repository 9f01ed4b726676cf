#!/usr/bin/python3
"""Makes the meter test board's menu buttons, header icons, header logo, pulse
indicator and splash pictures (PNG, RGBA): each menu button is a dark tile
with a red band and its label in block letters, in English and in Spanish
("_es"); the splash is the product's name on the same dark background, at
both screen sizes. Run from this folder; it rewrites MenuButtons/, BarIcon/,
Orvane-Logo.png, blink-*.png and splashscreen*.png."""
import os
import struct
import zlib

import numpy as np

GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
}

WHITE = (255, 255, 255, 255)
RED = (200, 16, 46, 255)
GREY = (64, 66, 70, 255)


def png(path, rgba):
    h, w, _ = rgba.shape
    raw = b"".join(b"\x00" + rgba[y].tobytes() for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def blank(w, h):
    return np.zeros((h, w, 4), dtype=np.uint8)


def box(img, x0, y0, x1, y1, colour, radius=0):
    ys, xs = np.mgrid[0:img.shape[0], 0:img.shape[1]]
    cx = np.clip(xs, x0 + radius, x1 - radius)
    cy = np.clip(ys, y0 + radius, y1 - radius)
    inside = (xs >= x0) & (xs <= x1) & (ys >= y0) & (ys <= y1) & ((xs - cx) ** 2 + (ys - cy) ** 2 <= radius * radius)
    img[inside] = colour


def disc(img, cx, cy, r, colour):
    ys, xs = np.mgrid[0:img.shape[0], 0:img.shape[1]]
    img[(xs - cx) ** 2 + (ys - cy) ** 2 <= r * r] = colour


def polygon(img, points, colour):
    """Fills the polygon (even-odd rule, pixel centres)."""
    ys, xs = np.mgrid[0:img.shape[0], 0:img.shape[1]] + 0.5
    inside = np.zeros(img.shape[:2], dtype=bool)
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if y0 == y1:
            continue
        crosses = (ys >= min(y0, y1)) & (ys < max(y0, y1))
        inside ^= crosses & (xs < x0 + (ys - y0) * (x1 - x0) / (y1 - y0))
    img[inside] = colour


def word(img, text, cx, y, scale, colour):
    width = len(text) * 6 * scale - scale
    x = cx - width // 2
    for ch in text:
        rows = GLYPHS.get(ch)
        if rows:
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        img[y + r * scale:y + (r + 1) * scale, x + c * scale:x + (c + 1) * scale] = colour
        x += 6 * scale


def tile(path, label):
    w, h = 144, 294
    img = blank(w, h)
    box(img, 0, 0, w - 1, h - 1, GREY, 14)
    box(img, 0, 0, w - 1, 56, RED, 14)
    box(img, 0, 30, w - 1, 56, RED)
    disc(img, w // 2, 120, 34, RED)
    disc(img, w // 2, 120, 22, GREY)
    words = label.split(" ")
    longest = max(len(x) for x in words)
    scale = max(1, min(4, (w - 12) // (6 * longest)))
    y = 190
    for part in words:
        word(img, part, w // 2, y, scale, WHITE)
        y += 9 * scale
    png(path, img)


MENUS = [
    ("01_MainMenu/manual", "MANUAL", "MANUAL"),
    ("01_MainMenu/sequence", "SEQUENCE", "SECUENCIA"),
    ("01_MainMenu/settings", "SETTINGS", "AJUSTES"),
    ("01_MainMenu/database", "DB TO USB", None),
    ("02_ManualMode/drive", "DRIVE", "CONDUCIR"),
    ("02_ManualMode/plc", "PLC", "PLC"),
    ("02_ManualMode/disconnect", "DISC.", "DESCONECTAR"),
    ("03_Settings/prefs", "PREFS", "PREFERENCIAS"),
    ("03_Settings/system", "SYSTEM", "SISTEMA"),
    ("04_Preferences/generalOptions", "GENERAL", "GENERAL"),
    ("04_Preferences/user", "USERS", "USUARIOS"),
    ("04_Preferences/testingOptions", "TESTING", "PRUEBAS"),
    ("04_Preferences/calibration", "CAL", "CAL"),
    ("05_SystemInformation/tempInfo", "TEMPS", "TEMPERATURAS"),
    ("05_SystemInformation/configurations", "CONFIG", "CONFIGURACION"),
    ("05_SystemInformation/calibrationInfo", "CAL", "CAL"),
    ("06_Diagnostics/logs", "LOGS", "REGISTROS"),
    ("06_Diagnostics/dbViewer", "DB VIEWER", "VISOR DE BD"),
    ("06_Diagnostics/statusInfo", "STATUS", "ESTADO"),
]


def icons():
    img = blank(25, 25)
    box(img, 2, 6, 22, 18, (40, 40, 40, 255), 3)
    box(img, 9, 18, 15, 23, (40, 40, 40, 255))
    png("BarIcon/wired.png", img)
    img = blank(25, 25)
    box(img, 10, 1, 14, 16, RED, 2)
    disc(img, 12, 19, 5, RED)
    png("BarIcon/temp-extremely-hot.png", img)
    img = blank(25, 25)
    box(img, 7, 1, 17, 9, (120, 120, 120, 255), 1)
    box(img, 5, 9, 19, 24, (30, 90, 200, 255), 3)
    png("BarIcon/usb-flash-drive.png", img)
    for name, colour in (("blink-on.png", (40, 200, 40, 255)), ("blink-off.png", (90, 90, 90, 255))):
        img = blank(60, 60)
        disc(img, 30, 30, 28, (30, 30, 30, 255))
        disc(img, 30, 30, 24, colour)
        box(img, 28, 4, 32, 56, (30, 30, 30, 255))
        box(img, 4, 28, 56, 32, (30, 30, 30, 255))
        png(name, img)


def header_logo(path):
    """The logo of the window's header, drawn at the 90 x 40 it is shown at:
    the mark over the title bar, the name over the left of the version
    badge, which the header lays under the logo's right half (from x 41 of
    the logo; the badge keeps its first 50 pixels free for it)."""
    img = blank(90, 40)
    disc(img, 19, 20, 16.6, RED)
    polygon(img, [(23, 6), (12, 23), (18, 23), (15, 34), (27, 16), (21, 16), (25, 6)], WHITE)
    word(img, "ORVANE", 69, 17, 1, WHITE)
    png(path, img)


def splash(path, w, h):
    img = blank(w, h)
    box(img, 0, 0, w - 1, h - 1, GREY)
    band = h * 3 // 4
    box(img, 0, band, w - 1, band + h // 40, RED)
    name = w // 60
    word(img, "PAZZIK", w // 2, h * 3 // 8 - 7 * name // 2, name, WHITE)
    line = max(1, w // 200)
    word(img, "METER TEST BOARD", w // 2, h * 3 // 8 + 5 * name, line, WHITE)
    png(path, img)


if __name__ == "__main__":
    header_logo("Orvane-Logo.png")
    splash("splashscreen.png", 800, 480)
    splash("splashscreen_1024x600.png", 1024, 600)
    for path, english, spanish in MENUS:
        tile("MenuButtons/" + path + ".png", english)
        if spanish:
            tile("MenuButtons/" + path + "_es.png", spanish)
    icons()
