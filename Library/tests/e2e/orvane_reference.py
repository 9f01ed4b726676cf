"""Each picture an end-to-end check keeps, compared pixel by pixel with the
program's reference picture of the same name, so that a change of the code
that moves, recolours or redraws a screen fails the check that shows it.

A pixel differs when any of its channels (red, green, blue) differs from
the reference by more than CHANNEL_TOLERANCE (24 of 255): the edge of a
glyph drawn a shade lighter. A page fails when more than SHARE_LIMIT
(0.02 %, 123 pixels at 1024x600, 77 at 800x480) of its pixels outside its
masks differ: a label moved by 2 pixels, a colour changed or a line of text
more changes several hundred. Pictures of another size fail outright.

The references are <Program>/tests/screens/reference/<page>.png, the page
named as its picture in the check's output folder. What a page shows that
moves from run to run (the clock, values that carry the simulated
instrument's noise, traces, a blinking item) is masked by rectangles listed
per page with the reason in reference/masks.json:
    {"<page name pattern>": [[left, top, right, bottom, "why"], ...], ...}
the patterns as fnmatch reads them ("*" for every page of the program).
Masked pixels count neither as differing nor towards the page's pixels.

On a failure the check names the page and its share, and keeps beside the
grab (<page>.png) the reference (<page>-reference.png) and the difference
(<page>-difference.png: the reference dimmed, differing pixels red, masks
blue) in its output folder, build/artefacts/<program>/.

ORVANE_RENEW_REFERENCES=1 renews every reference a check visits instead of
comparing (or names pages: ORVANE_RENEW_REFERENCES="metrology-*,main-menu"),
for a change of a screen that is meant; look at the renewed pictures before
committing them. Only numpy and Python's own zlib."""
import fnmatch
import json
import os
import struct
import zlib

try:
    import numpy as np
except ImportError:
    np = None

CHANNEL_TOLERANCE = 24
SHARE_LIMIT = 0.0002
REGRABS = 3
RENEW = "ORVANE_RENEW_REFERENCES"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))


class ReferenceError(Exception):
    """A reference or its masks that cannot be read."""


def _unfilter_left(kind, line, up, bpp):
    """A row filtered by average (3) or Paeth (4), whose bytes depend on the
    ones to their left: undone byte by byte, on plain lists (the hot loop
    of a program's own captures)."""
    for i in range(bpp):
        line[i] = (line[i] + (up[i] >> 1 if kind == 3 else up[i])) & 0xFF
    if kind == 3:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + ((line[i - bpp] + up[i]) >> 1)) & 0xFF
        return line
    for i in range(bpp, len(line)):
        a, b, c = line[i - bpp], up[i], up[i - bpp]
        pa, pb = b - c, a - c
        pc = abs(pa + pb)
        pa, pb = abs(pa), abs(pb)
        line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    return line


def decode_png(data):
    """The (height, width, 3) uint8 array of an 8-bit RGB or RGBA PNG (its
    bytes). Rows filtered by none, sub or up are undone by numpy; average
    and Paeth, which depend on the byte to the left, byte by byte."""
    if not data.startswith(PNG_SIGNATURE):
        raise ReferenceError("not a PNG picture")
    pos, idat, header = len(PNG_SIGNATURE), [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ReferenceError("a PNG picture without its header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ReferenceError("a PNG picture of another format (depth %d, colour type %d)" % (depth, colour))
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    raw = np.frombuffer(zlib.decompress(b"".join(idat)), dtype=np.uint8)
    if raw.size < height * (stride + 1):
        raise ReferenceError("a PNG picture cut short")
    rows = raw[:height * (stride + 1)].reshape(height, stride + 1)
    out = np.empty((height, stride), dtype=np.uint8)
    previous = np.zeros(stride, dtype=np.uint8)
    for y in range(height):
        kind, line = rows[y, 0], rows[y, 1:]
        if kind == 0:
            out[y] = line
        elif kind == 1:
            out[y] = np.cumsum(line.reshape(width, bpp), axis=0, dtype=np.uint8).reshape(stride)
        elif kind == 2:
            out[y] = line + previous
        elif kind in (3, 4):
            out[y] = np.frombuffer(bytes(_unfilter_left(kind, line.tolist(), previous.tolist(), bpp)), np.uint8)
        else:
            raise ReferenceError("a PNG row of unknown filter %d" % kind)
        previous = out[y]
    return out.reshape(height, width, bpp)[:, :, :3]


def encode_png(pixels):
    """A compact PNG of a (height, width, 3) uint8 array: each row filtered
    by none, sub or up, whichever leaves the smallest sum of magnitudes (as
    libpng judges), deflated at level 9. Those three filters are also the
    ones decode_png undoes fastest."""
    height, width, _ = pixels.shape
    rows = np.ascontiguousarray(pixels, dtype=np.uint8).reshape(height, width * 3)
    sub = rows.copy()
    sub[:, 3:] -= rows[:, :-3]
    up = rows.copy()
    up[1:] -= rows[:-1]
    candidates = np.stack([rows, sub, up])
    cost = np.minimum(candidates, 256 - candidates.astype(np.int32)).sum(axis=2)
    chosen = cost.argmin(axis=0)
    filtered = candidates[chosen, np.arange(height)]
    raw = np.concatenate([chosen.astype(np.uint8)[:, None], filtered], axis=1).tobytes()

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def frame_pixels(frame):
    """The (height, width, 3) array of a Frame of the driver (Xvfb's rows of
    blue, green, red and a spare byte)."""
    buffer = np.frombuffer(frame.pixels, dtype=np.uint8)[:frame.height * frame.stride]
    quads = buffer.reshape(frame.height, frame.stride)[:, :4 * frame.width].reshape(frame.height, frame.width, 4)
    return np.ascontiguousarray(quads[:, :, 2::-1])


def as_pixels(picture):
    """A picture given as a Frame, PNG bytes or an array, as an array."""
    if isinstance(picture, (bytes, bytearray)):
        return decode_png(bytes(picture))
    if hasattr(picture, "stride"):
        return frame_pixels(picture)
    return picture


def mask_of(shape, boxes):
    """True where one of the boxes (left, top, right, bottom, why) covers."""
    masked = np.zeros(shape[:2], dtype=bool)
    for left, top, right, bottom, _ in boxes:
        masked[max(0, top):max(0, bottom), max(0, left):max(0, right)] = True
    return masked


def differing(grab, reference, masked):
    """The pixels that differ by more than the tolerance, outside the masks,
    and their share of the unmasked pixels."""
    gap = np.abs(grab.astype(np.int16) - reference.astype(np.int16)).max(axis=2)
    differs = (gap > CHANNEL_TOLERANCE) & ~masked
    counted = masked.size - int(masked.sum())
    return differs, (float(differs.sum()) / counted if counted else 0.0)


def difference_picture(reference, differs, masked):
    """The reference dimmed to a third, masks tinted blue, differing pixels red."""
    shown = (reference // 3).astype(np.uint8)
    shown[masked, 2] = np.maximum(shown[masked, 2], 160)
    shown[differs] = (255, 0, 0)
    return shown


def save(path, data):
    # Renamed into place: checks running beside each other share the folder.
    aside = "%s.%d.new" % (path, os.getpid())
    with open(aside, "wb") as f:
        f.write(data)
    os.replace(aside, path)


class References:
    """The reference pictures of one program and their masks. compare()
    notes each page that fails in `failures` (page, message) and goes on, so
    that one run names every page that changed; the verdict fails on them."""

    # One set a program and run, so that the verdict finds every failure.
    _of_run = {}

    @classmethod
    def of(cls, program):
        if program not in cls._of_run:
            cls._of_run[program] = cls(program)
        return cls._of_run[program]

    @classmethod
    def failures_of_run(cls):
        return [failure for references in cls._of_run.values() for failure in references.failures]

    def __init__(self, program, folder=None, renew=None):
        self.folder = folder or os.path.join(ROOT, program, "tests", "screens", "reference")
        wanted = os.environ.get(RENEW, "") if renew is None else renew
        self.renewed = [] if wanted in ("", "0") else ["*"] if wanted == "1" else wanted.split(",")
        self.failures = []
        self.masks = self.read_masks(os.path.join(self.folder, "masks.json"))

    @staticmethod
    def read_masks(path):
        if not os.path.exists(path):
            return {}
        with open(path) as f:
            masks = json.load(f)
        for pattern, boxes in masks.items():
            for box in boxes:
                if (len(box) != 5 or not all(isinstance(v, int) for v in box[:4]) or not isinstance(box[4], str)
                        or not box[4].strip() or box[0] >= box[2] or box[1] >= box[3]):
                    raise ReferenceError("mask %r of %r in %s: [left, top, right, bottom, why] wanted"
                                         % (box, pattern, path))
        return masks

    def boxes(self, page):
        return [box for pattern, boxes in self.masks.items() if fnmatch.fnmatchcase(page, pattern) for box in boxes]

    def renews(self, page):
        return any(fnmatch.fnmatchcase(page, pattern) for pattern in self.renewed)

    def compare(self, page, picture, out, again=None, use_masks=True):
        """Compares the picture (a Frame, PNG bytes or an array) of `page`
        with its reference; returns the share of differing pixels (None
        when renewed). A failure is noted, its pictures kept in `out`.

        The driver pictures the page once the program has shown what the
        check drove it to. `again`, when given, takes a fresh picture: one
        that differs is taken again up to REGRABS times before it fails, as
        an X event still on its way (a key, a highlight) can reach the page
        after the screen first stood still. A page that really shows
        something else differs in every picture. Without `use_masks` every
        pixel counts: a box cut from a page does not stand where the page's
        masks do."""
        grab = as_pixels(picture)
        path = os.path.join(self.folder, page + ".png")
        if self.renews(page):
            os.makedirs(self.folder, exist_ok=True)
            save(path, encode_png(grab))
            print("reference renewed:", path, flush=True)
            return None
        kept = {kind: os.path.join(out, "%s-%s.png" % (page, kind)) for kind in ("reference", "difference")}
        for stale in kept.values():
            if os.path.exists(stale):
                os.remove(stale)
        if not os.path.exists(path):
            return self.fail(page, "%s has no reference (%s; renew it with %s=%s)" % (page, path, RENEW, page))
        with open(path, "rb") as f:
            reference = decode_png(f.read())
        if reference.shape != grab.shape:
            return self.fail(page, "%s is %dx%d, its reference %dx%d" % (page, grab.shape[1], grab.shape[0],
                                                                         reference.shape[1], reference.shape[0]))
        masked = mask_of(grab.shape, self.boxes(page) if use_masks else [])
        differs, share = differing(grab, reference, masked)
        for _ in range(REGRABS if again else 0):
            if share <= SHARE_LIMIT:
                break
            print("note: %s differs in %.3f %% of its pixels; pictured again" % (page, 100 * share), flush=True)
            grab = as_pixels(again())
            differs, share = differing(grab, reference, masked)
        if share > SHARE_LIMIT:
            os.makedirs(out, exist_ok=True)
            save(kept["reference"], encode_png(reference))
            save(kept["difference"], encode_png(difference_picture(reference, differs, masked)))
            self.fail(page, "%s differs from its reference in %.3f %% of its pixels (%d; at most %.3f %%): see %s"
                      % (page, 100 * share, int(differs.sum()), 100 * SHARE_LIMIT, kept["difference"]))
        else:
            print("ok: %s matches its reference (%.4f %% of its pixels differ)" % (page, 100 * share), flush=True)
        return share

    def compare_file(self, path, data=None, again=None):
        """compare() for a picture saved as PNG (its bytes when at hand),
        the page named as the file."""
        if data is None:
            with open(path, "rb") as f:
                data = f.read()
        page = os.path.splitext(os.path.basename(path))[0]
        return self.compare(page, data, os.path.dirname(os.path.abspath(path)), again)

    def fail(self, page, message):
        print("DIFFERS:", message, flush=True)
        self.failures.append((page, message))
        return None
