#!/usr/bin/env python3
"""The end-to-end driver's reading of the screen, on hand-built frames: the
shape of a page title, the frame buffer image Xvfb keeps, the pictures it
writes."""
import contextlib
import io
import os
import struct
import sys
import tempfile
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvane_unit as unit  # noqa: E402

RED, GREY, DARK_RED = (237, 28, 36), (204, 204, 204), (128, 0, 0)


def frame_of(width, height, painted):
    """A frame of grey with the (left, top, right, bottom, colour) boxes painted."""
    stride = 4 * width
    pixels = bytearray(bytes((GREY[2], GREY[1], GREY[0], 0)) * (width * height))
    for left, top, right, bottom, (r, g, b) in painted:
        for y in range(top, bottom):
            for x in range(left, right):
                pixels[y * stride + 4 * x:y * stride + 4 * x + 3] = bytes((b, g, r))
    return unit.Frame(width, height, bytes(pixels), stride)


def title(words, start=20, letter=10, spacing=3, word_gap=12, colour=RED):
    """Glyph boxes of a title: `words` glyphs per word."""
    boxes, x = [], start
    for glyphs in words:
        for _ in range(glyphs):
            boxes.append((x, 5, x + letter, 25, colour))
            x += letter + spacing
        x += word_gap - spacing
    return boxes


BAND = (0, 0, 300, 30)


class TitleTest(unittest.TestCase):
    def test_words(self):
        rows = {
            "one word": (title([5]), (5,)),
            "two words": (title([3, 2]), (3, 2)),
            "three words": (title([2, 4, 1]), (2, 4, 1)),
            "no title": ([], ()),
            # The edge of the version badge, well apart, is not the title's.
            "badge apart": (title([4, 4]) + [(250, 5, 253, 25, RED)], (4, 4)),
            "dark badge": (title([6]) + [(200, 5, 260, 25, DARK_RED)], (6,)),
            # Ink outside the band is not read.
            "below the band": (title([3]) + [(200, 32, 210, 40, RED)], (3,)),
        }
        for name, (boxes, words) in rows.items():
            with self.subTest(name):
                self.assertEqual(unit.title_words(frame_of(300, 45, boxes), BAND), words)

    def test_reads(self):
        rows = {
            "exact": ([7, 7], "GENERAL OPTIONS", True),
            "kerned pairs share columns": ([4], "STATUS", True),
            "more glyphs than letters": ([5], "LOGS", False),
            "fewer than half the letters": ([2], "STATUS", False),
            "a word too many": ([4, 4], "CALIBRATION", False),
            "a word too few": ([11], "CALIBRATION OPTIONS", False),
            "nothing shown": ([], "MAIN MENU", False),
        }
        for name, (words, text, shown) in rows.items():
            with self.subTest(name):
                frame = frame_of(300, 45, title(words))
                self.assertEqual(unit.title_reads(frame, BAND, text)[0], shown)


def xwd(width, height, pixels, name=b"Xvfb main window\0", colours=2, pad=8):
    """An XWD image as Xvfb keeps its 24-bit screen: a header with the
    window's name, a colour map, then rows `pad` bytes longer than the
    pixels they hold."""
    stride = 4 * width + pad
    header_size = 100 + len(name)
    fields = [header_size, 7, 2, 24, width, height, 0, 0, 32, 0, 32, 32, stride, 4, 0xFF0000, 0xFF00, 0xFF,
              8, 256, colours, width, height, 0, 0, 0]
    rows = b"".join(bytes(b for (r, g, bl) in row for b in (bl, g, r, 0)) + b"\xEE" * pad for row in pixels)
    return struct.pack(">25I", *fields) + name + b"\x55" * (12 * colours) + rows


class FrameBufferTest(unittest.TestCase):
    def test_frame_from_xvfb_image(self):
        pixels = [[(x * 40, y * 60, 7) for x in range(5)] for y in range(3)]
        with tempfile.TemporaryDirectory() as folder:
            display = unit.Display.__new__(unit.Display)
            display.folder = folder
            for name, colours, pad in (("plain", 0, 0), ("colour map", 2, 0), ("padded rows", 3, 12)):
                with self.subTest(name):
                    with open(os.path.join(folder, "Xvfb_screen0"), "wb") as f:
                        f.write(xwd(5, 3, pixels, colours=colours, pad=pad))
                    frame = display.frame()
                    self.assertEqual((frame.width, frame.height), (5, 3))
                    self.assertEqual([[frame.pixel(x, y) for x in range(5)] for y in range(3)], pixels)

    def test_picture_reads_back(self):
        frame = frame_of(6, 4, [(1, 1, 3, 2, RED), (4, 2, 6, 4, DARK_RED)])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "shot.png")
            unit.save_file(path, frame.png())
            picture = unit.Picture(path)
        self.assertEqual((picture.width, picture.height), (6, 4))
        self.assertEqual([[picture.pixel(x, y) for x in range(6)] for y in range(4)],
                         [[frame.pixel(x, y) for x in range(6)] for y in range(4)])

    def test_count(self):
        frame = frame_of(10, 10, [(2, 2, 5, 4, RED)])
        is_red = lambda r, g, b: (r, g, b) == RED
        self.assertEqual(frame.count(is_red), 6)
        self.assertEqual(frame.count(is_red, (0, 0, 3, 3)), 1)


DEVICE_ERROR = ("Warning  2026-12-17 23:03:53.115 Core : void KevaruCore::deviceError(const ErrorCodeString&) "
                "UnitMonitor 3: Critical internal M4 error!\n")


def raising(error):
    def run():
        raise error
    return run


class VerdictTest(unittest.TestCase):
    def stopped_program(self, folder, log):
        program = unit.Program.__new__(unit.Program)
        program.descriptor, program.root = unit.KEVARU, folder
        program.log_path = os.path.join(folder, unit.KEVARU.log)
        with open(program.log_path, "w") as f:
            f.write(log)
        program.log = open(program.log_path, "rb")
        program.process = types.SimpleNamespace(poll=lambda: 0)
        return program

    def test_verdict(self):
        rows = {
            "passed": (lambda: None, "", 0, ()),
            "failed": (raising(unit.Failure("the title")), "", 1, ("FAIL: the title",)),
            "failed after a device error": (raising(unit.Failure("timed out waiting for the page")), DEVICE_ERROR, 1,
                                            ("(after a device error of the simulated unit:",
                                             "1 device error line(s)")),
            "a device error named once": (raising(unit.Failure("device error of the simulated unit: M4")),
                                          DEVICE_ERROR, 1, ("FAIL: device error of the simulated unit: M4\n",)),
            "skipped": (raising(unit.Skipped("no xdotool")), "", unit.SKIP, ("skipped: no xdotool",)),
        }
        for name, (run, log, code, printed) in rows.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                program = self.stopped_program(folder, log)
                unit.Program.started = [program]
                output = io.StringIO()
                with contextlib.redirect_stdout(output):
                    self.assertEqual(unit.verdict(run), code)
                for text in printed:
                    self.assertIn(text, output.getvalue())
                self.assertTrue(program.log.closed, "the verdict stops the programs")
        unit.Program.started = []


if __name__ == "__main__":
    unittest.main()
