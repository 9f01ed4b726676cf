#!/usr/bin/env python3
"""The end-to-end driver's reading of the screen, on hand-built frames: the
shape of a page title, the frame buffer image Xvfb keeps, the pictures it
writes, and their comparison with reference pictures."""
import contextlib
import io
import json
import os
import struct
import sys
import tempfile
import types
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvane_reference as reference  # noqa: E402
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


class FakeClock:
    """time as the driver reads it, advanced only by its sleeps."""

    def __init__(self):
        self.now = 0.0

    def monotonic(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds


class SettledTest(unittest.TestCase):
    """Display.settled on a scripted frame buffer and clock: the screen is
    taken once it has stood still for the quiet time."""

    def settled(self, frames, still):
        display = unit.Display.__new__(unit.Display)
        shown = iter(frames)
        last = [None]

        def frame():
            last[0] = next(shown, last[0])
            return last[0]
        display.frame = frame
        clock, real = FakeClock(), unit.time
        unit.time = clock
        try:
            return display.settled(still), clock.now
        finally:
            unit.time = real

    def test_settled(self):
        width, height, boxes = PAGE
        before, after = frame_of(width, height, boxes[:1]), frame_of(width, height, boxes)
        grabs = round(unit.Display.QUIET / 0.05)
        rows = {
            "still from the start": ([after], after, unit.Display.QUIET),
            "still just short of the quiet time": ([before] * grabs + [after], after,
                                                   grabs * 0.05 + unit.Display.QUIET),
            # Live values never stand still: the screen as it is at the end.
            "never still": ([before, after] * 100, None, 2.0),
        }
        for name, (frames, wanted, taken) in rows.items():
            with self.subTest(name):
                got, elapsed = self.settled(frames, still=2.0)
                if wanted is not None:
                    self.assertEqual(got.pixels, wanted.pixels)
                self.assertAlmostEqual(elapsed, taken, delta=0.051)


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
            "a label its plotter cannot narrow": (lambda: None, "u_AbstractPlotter Invalid stretch factor value:  0 !\n",
                                                  1, ("FAIL: a program logged what no page may cause:\n"
                                                      "  u_AbstractPlotter Invalid stretch factor value:  0 !",)),
            "a style sheet Qt cannot read": (lambda: None, "QCssParser::parseColorValue: Specified color without alpha "
                                                           "value but alpha given: 'rgb 255, 0, 39, 255'\n", 1,
                                             ("FAIL: a program logged what no page may cause:\n  QCssParser::",)),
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


def png_with_filters(pixels, kinds, bpp=3):
    """A PNG of the rows of (r, g, b[, a]) pixels, row y filtered by
    kinds[y % len(kinds)] as an encoder may choose (none, sub, up, average,
    Paeth), to show that every filter is undone."""
    width, height = len(pixels[0]), len(pixels)
    raw, previous = b"", bytes(width * bpp)
    for y, row in enumerate(pixels):
        line = bytes(v for p in row for v in p)
        kind = kinds[y % len(kinds)]
        out = bytearray()
        for i, v in enumerate(line):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            p = left + up - corner
            paeth = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
            out.append((v - (0, left, up, (left + up) // 2, paeth)[kind]) & 0xFF)
        raw += bytes((kind,)) + bytes(out)
        previous = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if bpp == 3 else 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


@unittest.skipIf(reference.np is None, "numpy is not installed")
class PngTest(unittest.TestCase):
    PIXELS = [[((x * 37 + y * 11) % 256, (x * 5 + 200 * y) % 256, (x * y * 3) % 256) for x in range(9)]
              for y in range(7)]

    def test_every_filter_undone(self):
        rows = {"none": [0], "sub": [1], "up": [2], "average": [3], "paeth": [4], "mixed": [4, 0, 3, 1, 2]}
        for name, kinds in rows.items():
            with self.subTest(name):
                data = png_with_filters(self.PIXELS, kinds)
                self.assertEqual(reference.decode_png(data).tolist(), [[list(p) for p in row] for row in self.PIXELS])
                # The driver's own decoder agrees.
                self.assertEqual(unit.read_png(data)[2], self.PIXELS)

    def test_alpha_dropped(self):
        rgba = [[p + (x * 20,) for x, p in enumerate(row)] for row in self.PIXELS]
        data = png_with_filters(rgba, [4, 1], bpp=4)
        self.assertEqual(reference.decode_png(data).tolist(), [[list(p) for p in row] for row in self.PIXELS])

    def test_encoded_reads_back(self):
        pixels = reference.np.array(self.PIXELS, dtype=reference.np.uint8)
        data = reference.encode_png(pixels)
        self.assertEqual(unit.read_png(data)[2], self.PIXELS)
        self.assertEqual(reference.decode_png(data).tolist(), pixels.tolist())

    def test_frame_pixels(self):
        frame = frame_of(6, 4, [(1, 1, 3, 2, RED)])
        pixels = reference.frame_pixels(frame)
        self.assertEqual(pixels.shape, (4, 6, 3))
        self.assertEqual([[tuple(pixels[y, x]) for x in range(6)] for y in range(4)],
                         [[frame.pixel(x, y) for x in range(6)] for y in range(4)])

    def test_not_read(self):
        rows = {
            "not a PNG": b"GIF89a",
            "cut short": png_with_filters(self.PIXELS, [0])[:40],
            "16 bits a channel": b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR"
                                 + struct.pack(">IIBBBBB", 2, 2, 16, 2, 0, 0, 0) + b"\0\0\0\0",
        }
        for name, data in rows.items():
            with self.subTest(name):
                with self.assertRaises((reference.ReferenceError, zlib.error)):
                    reference.decode_png(data)


# A page of 200x100 (20 000 pixels): the share limit lets 4 pixels differ.
PAGE = (200, 100, [(20, 10, 120, 30, RED), (20, 50, 60, 70, DARK_RED)])


@unittest.skipIf(reference.np is None, "numpy is not installed")
class ReferenceTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.references = os.path.join(self.folder.name, "reference")
        self.out = os.path.join(self.folder.name, "out")
        os.makedirs(self.out)

    def references_with(self, masks=None, renew=""):
        os.makedirs(self.references, exist_ok=True)
        if masks is not None:
            with open(os.path.join(self.references, "masks.json"), "w") as f:
                json.dump(masks, f)
        return reference.References("Kevaru", self.references, renew)

    def compare(self, page, frame, masks=None):
        references = self.references_with(masks)
        with contextlib.redirect_stdout(io.StringIO()) as printed:
            share = references.compare(page, frame, self.out)
        return references, share, printed.getvalue()

    def renew(self, page, frame, renew="1"):
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertIsNone(self.references_with(renew=renew).compare(page, frame, self.out))

    def test_compared(self):
        width, height, boxes = PAGE
        shade = (RED[0] - reference.CHANNEL_TOLERANCE, RED[1], RED[2])
        rows = {
            "the same page": (boxes, None, True),
            # Anti-aliasing: a shade within the tolerance, on every red pixel.
            "a shade lighter": ([b[:4] + ((shade,) if b[4] == RED else (b[4],)) for b in boxes], None, True),
            "4 pixels changed": (boxes + [(150, 80, 152, 82, RED)], None, True),
            "5 pixels changed": (boxes + [(150, 80, 155, 81, RED)], None, False),
            "a label moved by 2 px": ([(22, 10, 122, 30, RED), boxes[1]], None, False),
            "a colour changed": ([boxes[0], (20, 50, 60, 70, RED)], None, False),
            "a shade past the tolerance": ([b[:4] + ((RED[0] - reference.CHANNEL_TOLERANCE - 1, RED[1], RED[2]),)
                                            for b in boxes[:1]] + boxes[1:], None, False),
            "a live value masked": (boxes + [(150, 80, 190, 95, RED)], {"page": [[140, 75, 195, 98, "a value"]]}, True),
            "the mask of another page": (boxes + [(150, 80, 190, 95, RED)], {"other": [[140, 75, 195, 98, "a value"]]},
                                         False),
            "a mask for every page": (boxes + [(150, 80, 190, 95, RED)], {"*": [[140, 75, 195, 98, "the clock"]]}, True),
            "a change past the mask's edge": (boxes + [(150, 80, 190, 95, RED)],
                                              {"pa*": [[140, 75, 185, 98, "a value"]]}, False),
        }
        for name, (painted, masks, passes) in rows.items():
            with self.subTest(name):
                self.renew("page", frame_of(width, height, boxes))
                references, share, printed = self.compare("page", frame_of(width, height, painted), masks or {})
                self.assertEqual(not references.failures, passes, printed)
                self.assertEqual(os.path.exists(os.path.join(self.out, "page-difference.png")), not passes)

    def test_failure_kept(self):
        width, height, boxes = PAGE
        self.renew("main-menu", frame_of(width, height, boxes))
        moved = frame_of(width, height, [(22, 10, 122, 30, RED), boxes[1]])
        references, _, printed = self.compare("main-menu", moved, {})
        (page, message), = references.failures
        self.assertEqual(page, "main-menu")
        # 2 columns of 20 pixels at each side of the box: 80 of 20 000.
        self.assertIn("main-menu differs from its reference in 0.400 % of its pixels (80;", message)
        self.assertIn("DIFFERS: main-menu", printed)
        kept = unit.Picture(os.path.join(self.out, "main-menu-reference.png"))
        self.assertEqual(kept.pixel(21, 15), RED)
        difference = unit.Picture(os.path.join(self.out, "main-menu-difference.png"))
        self.assertEqual(difference.pixel(21, 15), (255, 0, 0))
        self.assertEqual(difference.pixel(121, 15), (255, 0, 0))
        self.assertEqual(difference.pixel(50, 15), tuple(v // 3 for v in RED))
        # Passed again: the pictures of the failure go.
        references, _, _ = self.compare("main-menu", frame_of(width, height, boxes), {})
        self.assertEqual(references.failures, [])
        self.assertFalse(os.path.exists(os.path.join(self.out, "main-menu-difference.png")))
        self.assertFalse(os.path.exists(os.path.join(self.out, "main-menu-reference.png")))

    def test_pictured_again(self):
        width, height, boxes = PAGE
        self.renew("page", frame_of(width, height, boxes))
        highlighted = frame_of(width, height, boxes + [(150, 80, 190, 95, RED)])
        rows = {
            # A key's highlight still drawn at the first picture, gone at the second.
            "settles into its reference": ([highlighted, frame_of(width, height, boxes)], True, 2),
            "differs in every picture": ([highlighted] * (reference.REGRABS + 1), False, reference.REGRABS + 1),
        }
        for name, (pictures, passes, taken) in rows.items():
            with self.subTest(name):
                queue = list(pictures)
                references = self.references_with({})
                with contextlib.redirect_stdout(io.StringIO()) as printed:
                    references.compare("page", queue.pop(0), self.out, lambda: queue.pop(0))
                self.assertEqual(not references.failures, passes, printed.getvalue())
                self.assertEqual(len(pictures) - len(queue), taken)

    def test_no_comparison(self):
        width, height, boxes = PAGE
        self.renew("page", frame_of(width, height, boxes))
        rows = {
            "no reference": ("new-page", frame_of(width, height, boxes), "new-page has no reference"),
            "another size": ("page", frame_of(width, height + 1, boxes), "page is 200x101, its reference 200x100"),
        }
        for name, (page, frame, message) in rows.items():
            with self.subTest(name):
                references, share, _ = self.compare(page, frame, {})
                self.assertIsNone(share)
                self.assertEqual(len(references.failures), 1)
                self.assertIn(message, references.failures[0][1])

    def test_renewed(self):
        width, height, boxes = PAGE
        self.renew("page", frame_of(width, height, boxes))
        moved = frame_of(width, height, [(22, 10, 122, 30, RED)])
        rows = {"every page": ("1", True), "by name": ("other,pa*", True), "another page only": ("other", False)}
        for name, (renew, renewed) in rows.items():
            with self.subTest(name):
                self.renew("page", frame_of(width, height, boxes))
                with contextlib.redirect_stdout(io.StringIO()):
                    self.references_with(renew=renew).compare("page", moved, self.out)
                references, _, _ = self.compare("page", moved, {})
                self.assertEqual(not references.failures, renewed)

    def test_png_file_compared(self):
        width, height, boxes = PAGE
        frame = frame_of(width, height, boxes)
        self.renew("popup-yesno", frame)
        path = os.path.join(self.out, "popup-yesno.png")
        unit.save_file(path, png_with_filters([[frame.pixel(x, y) for x in range(width)] for y in range(height)],
                                              [4, 3, 1]))
        references = self.references_with()
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(references.compare_file(path), 0.0)

    def test_masks_refused(self):
        rows = {
            "no reason": [[0, 0, 10, 10]],
            "an empty reason": [[0, 0, 10, 10, " "]],
            "right of its left": [[10, 0, 10, 10, "the clock"]],
            "not a number": [[0, "0", 10, 10, "the clock"]],
        }
        for name, boxes in rows.items():
            with self.subTest(name):
                with self.assertRaises(reference.ReferenceError):
                    self.references_with({"page": boxes})

    def test_verdict_names_differing_pages(self):
        width, height, boxes = PAGE
        self.renew("main-menu", frame_of(width, height, boxes))
        references = self.references_with()
        reference.References._of_run = {"Kevaru": references}
        self.addCleanup(setattr, reference.References, "_of_run", {})
        unit.Program.started = []
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            self.assertEqual(unit.verdict(lambda: references.compare("main-menu", frame_of(width, height, []),
                                                                     self.out)), 1)
        self.assertIn("FAIL: 1 picture(s) differ from their references:\n  main-menu differs", output.getvalue())


if __name__ == "__main__":
    unittest.main()
