#!/usr/bin/python3
"""Draws the charger tester's menu pictures and header icons (PNG, RGBA)
from simple shapes, so that the program carries pictures of its own.
Run from this folder; it rewrites MenuButtons/ and BarIcon/."""
import os
import struct
import zlib

import numpy as np

SS = 3  # supersampling for smooth edges


def png(path, rgba):
    h, w, _ = rgba.shape
    raw = b"".join(b"\x00" + rgba[y].tobytes() for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = np.zeros((h * SS, w * SS, 4), dtype=np.float64)
        ys, xs = np.mgrid[0:h * SS, 0:w * SS]
        self.x = (xs + 0.5) / SS
        self.y = (ys + 0.5) / SS

    def fill(self, mask, colour):
        c = np.array(colour + ((255,) if len(colour) == 3 else ()), dtype=np.float64)
        self.img[mask] = c

    def rounded(self, x0, y0, x1, y1, r, colour):
        cx = np.clip(self.x, x0 + r, x1 - r)
        cy = np.clip(self.y, y0 + r, y1 - r)
        self.fill((self.x - cx) ** 2 + (self.y - cy) ** 2 <= r * r, colour)

    def circle(self, cx, cy, r, colour):
        self.fill((self.x - cx) ** 2 + (self.y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, width, colour):
        d = np.sqrt((self.x - cx) ** 2 + (self.y - cy) ** 2)
        self.fill((d <= r) & (d >= r - width), colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill((self.x >= x0) & (self.x <= x1) & (self.y >= y0) & (self.y <= y1), colour)

    def polygon(self, points, colour):
        inside = np.zeros(self.x.shape, dtype=bool)
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            crosses = (ya > self.y) != (yb > self.y)
            with np.errstate(divide="ignore", invalid="ignore"):
                xi = xa + (self.y - ya) * (xb - xa) / (yb - ya)
            inside ^= crosses & (self.x < xi)
        self.fill(inside, colour)

    def rgba(self):
        small = self.img.reshape(self.h, SS, self.w, SS, 4).mean(axis=(1, 3))
        return np.clip(small + 0.5, 0, 255).astype(np.uint8)


WHITE = (255, 255, 255)
RED = (200, 16, 46)
GREY = (70, 72, 76)


def bolt(c, cx, cy, s, colour=WHITE):
    c.polygon([(cx + 0.1 * s, cy - s), (cx - 0.45 * s, cy + 0.1 * s), (cx - 0.02 * s, cy + 0.1 * s),
               (cx - 0.15 * s, cy + s), (cx + 0.45 * s, cy - 0.15 * s), (cx + 0.02 * s, cy - 0.15 * s)], colour)


def plug(c, cx, cy, s, colour=WHITE):
    c.rounded(cx - 0.5 * s, cy - 0.3 * s, cx + 0.5 * s, cy + 0.5 * s, 0.25 * s, colour)
    c.rect(cx - 0.3 * s, cy - 0.8 * s, cx - 0.15 * s, cy - 0.3 * s, colour)
    c.rect(cx + 0.15 * s, cy - 0.8 * s, cx + 0.3 * s, cy - 0.3 * s, colour)
    c.rect(cx - 0.08 * s, cy + 0.5 * s, cx + 0.08 * s, cy + s, colour)


def list_lines(c, cx, cy, s, colour=WHITE):
    for i in range(4):
        y = cy - 0.75 * s + i * 0.5 * s
        c.circle(cx - 0.7 * s, y, 0.12 * s, colour)
        c.rect(cx - 0.45 * s, y - 0.08 * s, cx + 0.8 * s, y + 0.08 * s, colour)


def database(c, cx, cy, s, colour=WHITE, back=RED):
    c.rect(cx - 0.7 * s, cy - 0.7 * s, cx + 0.7 * s, cy + 0.7 * s, colour)
    for y in (cy + 0.7 * s, cy, cy - 0.7 * s):
        c.fill(((c.x - cx) / (0.7 * s)) ** 2 + ((c.y - y) / (0.25 * s)) ** 2 <= 1, colour)
    for y in (cy - 0.05 * s, cy + 0.65 * s):
        c.fill((((c.x - cx) / (0.7 * s)) ** 2 + ((c.y - y) / (0.25 * s)) ** 2 <= 1)
               & (((c.x - cx) / (0.62 * s)) ** 2 + ((c.y - y + 0.02 * s) / (0.2 * s)) ** 2 > 1) & (c.y > y), back)


def gear(c, cx, cy, s, colour=WHITE, back=RED):
    import math
    for k in range(8):
        a = k * math.pi / 4
        dx, dy = math.cos(a), math.sin(a)
        c.polygon([(cx + dx * 0.6 * s - dy * 0.14 * s, cy + dy * 0.6 * s + dx * 0.14 * s),
                   (cx + dx * 0.95 * s - dy * 0.14 * s, cy + dy * 0.95 * s + dx * 0.14 * s),
                   (cx + dx * 0.95 * s + dy * 0.14 * s, cy + dy * 0.95 * s - dx * 0.14 * s),
                   (cx + dx * 0.6 * s + dy * 0.14 * s, cy + dy * 0.6 * s - dx * 0.14 * s)], colour)
    c.circle(cx, cy, 0.7 * s, colour)
    c.circle(cx, cy, 0.3 * s, back)


def info(c, cx, cy, s, colour=WHITE, back=RED):
    c.ring(cx, cy, s, 0.14 * s, colour)
    c.circle(cx, cy - 0.45 * s, 0.12 * s, colour)
    c.rect(cx - 0.1 * s, cy - 0.2 * s, cx + 0.1 * s, cy + 0.55 * s, colour)


def thermometer(c, cx, cy, s, colour=WHITE):
    c.rounded(cx - 0.18 * s, cy - s, cx + 0.18 * s, cy + 0.4 * s, 0.18 * s, colour)
    c.circle(cx, cy + 0.6 * s, 0.35 * s, colour)


def check(c, cx, cy, s, colour=WHITE):
    c.polygon([(cx - 0.8 * s, cy), (cx - 0.5 * s, cy - 0.3 * s), (cx - 0.15 * s, cy + 0.1 * s),
               (cx + 0.55 * s, cy - 0.7 * s), (cx + 0.85 * s, cy - 0.4 * s), (cx - 0.15 * s, cy + 0.7 * s)], colour)


def person(c, cx, cy, s, colour=WHITE):
    c.circle(cx, cy - 0.45 * s, 0.38 * s, colour)
    c.fill(((c.x - cx) / (0.75 * s)) ** 2 + ((c.y - cy - 0.75 * s) / (0.7 * s)) ** 2 <= 1, colour)


def wave(c, cx, cy, s, colour=WHITE):
    import math
    t = (c.x - cx) / s
    c.fill((np.abs(t) <= 1) & (np.abs(c.y - (cy - 0.5 * s * np.sin(t * math.pi))) <= 0.1 * s), colour)
    c.rect(cx - s, cy - 0.03 * s, cx + s, cy + 0.03 * s, colour)


def eye(c, cx, cy, s, colour=WHITE, back=RED):
    c.fill(((c.x - cx) / s) ** 2 + ((c.y - cy) / (0.55 * s)) ** 2 <= 1, colour)
    c.circle(cx, cy, 0.35 * s, back)
    c.circle(cx, cy, 0.15 * s, colour)


def tag(c, cx, cy, s, colour=WHITE, back=RED):
    c.polygon([(cx - 0.9 * s, cy - 0.5 * s), (cx + 0.4 * s, cy - 0.5 * s), (cx + 0.9 * s, cy),
               (cx + 0.4 * s, cy + 0.5 * s), (cx - 0.9 * s, cy + 0.5 * s)], colour)
    c.circle(cx + 0.35 * s, cy, 0.12 * s, back)


def flask(c, cx, cy, s, colour=WHITE):
    c.rect(cx - 0.15 * s, cy - s, cx + 0.15 * s, cy - 0.2 * s, colour)
    c.polygon([(cx - 0.15 * s, cy - 0.3 * s), (cx + 0.15 * s, cy - 0.3 * s), (cx + 0.8 * s, cy + 0.9 * s),
               (cx - 0.8 * s, cy + 0.9 * s)], colour)


def wrench(c, cx, cy, s, colour=WHITE, back=RED):
    c.polygon([(cx - 0.75 * s, cy + 0.6 * s), (cx - 0.55 * s, cy + 0.8 * s), (cx + 0.45 * s, cy - 0.2 * s),
               (cx + 0.25 * s, cy - 0.4 * s)], colour)
    c.circle(cx + 0.45 * s, cy - 0.45 * s, 0.4 * s, colour)
    c.circle(cx + 0.6 * s, cy - 0.6 * s, 0.2 * s, back)


def tile(path, glyph, band):
    c = Canvas(180, 250)
    c.rounded(6, 6, 174, 244, 16, GREY)
    c.rounded(6, 6, 174, 70, 16, band)
    c.rect(6, 40, 174, 70, band)
    glyph(c, 90, 150, 55)
    png(path, c.rgba())


def icon(path, glyph, colour):
    c = Canvas(25, 25)
    glyph(c, 12.5, 12.5, 10, colour) if glyph not in (database, info) else glyph(c, 12.5, 12.5, 10, colour, (0, 0, 0, 0))
    png(path, c.rgba())


MENUS = {
    "00_MainMenu/01_ManualMode.png": (plug, RED),
    "00_MainMenu/02_SequenceTesting.png": (list_lines, RED),
    "00_MainMenu/03_Database.png": (database, RED),
    "00_MainMenu/04_Preference.png": (gear, RED),
    "00_MainMenu/05_SysInfo.png": (info, RED),
    "00_MainMenu/01_ManualTest/SimulationTest.png": (bolt, (31, 79, 191)),
    "00_MainMenu/01_ManualTest/MitmTest.png": (eye, (31, 79, 191)),
    "04_Preferences/01_GeneralOptions.png": (gear, (46, 125, 50)),
    "04_Preferences/02_UserInfo.png": (person, (46, 125, 50)),
    "04_Preferences/04_TestingOptions.png": (bolt, (46, 125, 50)),
    "04_Preferences/05_CalibrationSettings.png": (check, (46, 125, 50)),
    "05_SystemInformation/01_TemperatureInfo.png": (thermometer, (120, 60, 160)),
    "05_SystemInformation/02_ConfigurationsInfo.png": (info, (120, 60, 160)),
    "05_SystemInformation/05_Calibration.png": (check, (120, 60, 160)),
    "06_Diagnostics/01_Logs.png": (list_lines, (191, 110, 20)),
    "06_Diagnostics/02_DbViewer.png": (database, (191, 110, 20)),
    "06_Diagnostics/03_StatusInfo.png": (info, (191, 110, 20)),
    "06_Diagnostics/04_Metrology.png": (wave, (191, 110, 20)),
    "07_Utility/01_QuickTest.png": (bolt, (0, 121, 128)),
    "07_Utility/02_SerialNumbers.png": (tag, (0, 121, 128)),
    "07_Utility/03_SetInfo.png": (wrench, (0, 121, 128)),
    "07_Utility/04_Experiments.png": (flask, (0, 121, 128)),
    "07_Utility/05_Others.png": (gear, (0, 121, 128)),
}

ICONS = {
    "usb-flash-drive.png": (plug, (40, 40, 40)),
    "bt.png": (bolt, (31, 79, 191)),
    "temp-extremely-hot.png": (thermometer, RED),
    "charging.png": (bolt, (46, 125, 50)),
}


def wired(path):
    c = Canvas(25, 25)
    c.rounded(1, 1, 24, 24, 5, (31, 79, 191))
    png(path, c.rgba())


def splash(path, w, h):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, GREY)
    c.rect(0, h * 0.78, w, h * 0.84, RED)
    plug(c, w * 0.42, h * 0.42, h * 0.16)
    bolt(c, w * 0.58, h * 0.42, h * 0.2, RED)
    png(path, c.rgba())


if __name__ == "__main__":
    splash("splashscreen.png", 800, 480)
    splash("splashscreen_1024x600.png", 1024, 600)
    for name, (glyph, band) in MENUS.items():
        back = band if glyph in (database, gear, info, eye, tag, wrench) else None
        if back:
            tile("MenuButtons/" + name, lambda c, x, y, s, g=glyph, b=band: g(c, x, y, s, WHITE, GREY), band)
        else:
            tile("MenuButtons/" + name, glyph, band)
    for name, (glyph, colour) in ICONS.items():
        icon("BarIcon/" + name, glyph, colour)
    wired("BarIcon/wired.png")
