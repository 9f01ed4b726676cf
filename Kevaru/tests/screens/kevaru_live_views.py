#!/usr/bin/env python3
"""The field tester's live views and site scan end to end: the built program
on the simulated instrument with a service of its own, on a 1024x600 Xvfb
screen, driven by remote key presses and touches from an elevated JSON client.

Checks that what the views draw from (the unit's status and metrology) is the
scenario within the resolution the views show it at, that a 5th harmonic
played on Va gives the columns numpy computes from the unit's own samples
(measured on the screen's pixels), that a site scan with waveforms keeps the
scenario's phasors and waves, and that GPS LOCATE takes the fix. Pictures of
every view, sub-page and popup go to the output folder.

    kevaru_live_views.py <Kevaru binary> <output folder>

Runs itself in a network namespace of its own. Exits 77 (skipped) without
unshare, Xvfb, numpy or PyCryptodome.
"""
import math
import os
import shutil
import struct
import sys
import time

# The source tree stays as it is: no byte code beside the scripts.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kevaru_screens as e2e  # noqa: E402
from kevaru_unit import Display, Failure, check, read_png, wait_for, write_scenario  # noqa: E402

try:
    import numpy as np
except ImportError:
    np = None

e2e.KEY.update({"F7": 0x01000036, "F8": 0x01000037, "F9": 0x01000038, "F10": 0x01000039, "Down": 0x01000015})

# The service the unit finds: unequal magnitudes and angles off the round
# figures, so that a channel shown in another's place shows.
VOLTS = [[121.5, 0.0], [119.25, -120.0], [120.75, 120.0]]
AMPS = [[2.5, -20.0], [3.0, -135.0], [1.75, 100.0]]
CT_RATIO = 200 / 5
# The 5th harmonic played on Va, as a share of its fundamental.
FIFTH = 0.25
# The YES of the yes/no box and the ENTER of a notice on the 1024x600 screen.
YES_BUTTON = (535, 383)
RED = (255, 0, 0)
PLOT_BACKGROUND = (230, 230, 230)


def wrap180(degrees):
    return (degrees + 180) % 360 - 180


def framebuffer(path):
    """The X screen as an array of rows of (r, g, b), read from the XWD file
    Xvfb keeps its framebuffer in."""
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    size, width, height, order, bpp, stride, ncolors = (header[0], header[4], header[5], header[7], header[11],
                                                        header[12], header[19])
    if bpp != 32:
        raise Failure("unexpected framebuffer depth %d" % bpp)
    start = size + ncolors * 12
    words = np.frombuffer(data[start:start + stride * height], dtype=">u4" if order else "<u4")
    words = words.reshape(height, stride // 4)[:, :width]
    return np.stack([(words >> 16) & 0xFF, (words >> 8) & 0xFF, words & 0xFF], axis=-1).astype(np.uint8)


def columns_of(pixels, colour):
    """The chart's columns drawn in one colour: harmonic index to the row of
    its top. The chart is the grey background, 51 harmonic steps wide."""
    background = np.all(pixels == PLOT_BACKGROUND, axis=-1)
    rows = np.where(background.sum(axis=1) > 200)[0]
    cols = np.where(background.sum(axis=0) > 100)[0]
    if not len(rows) or not len(cols):
        raise Failure("no chart on the screen")
    top, floor, left, right = rows.min(), rows.max(), cols.min(), cols.max()
    mask = np.all(pixels == colour, axis=-1)[top:floor + 2, left:right + 1]
    xs = np.where(mask.any(axis=0))[0]
    runs = np.split(xs, np.where(np.diff(xs) > 1)[0] + 1) if len(xs) else []
    step = (right - left + 1) / 51.0
    tops = {}
    for run in runs:
        harmonic = int(round((run[0] + run[-1]) / 2.0 / step))
        tops[harmonic] = top + int(np.where(mask[:, run].any(axis=1))[0].min())
    return tops, top, floor - top + 1


def wave_extent(pixels, colour_test):
    """The drawing area of the waveform view: the top row of its dashed cycle
    lines (they run its full height) and its centre (the zero line, a 1-pixel
    line spread over two rows); then the rows of the highest and the lowest
    pixel of one colour inside it: (top, centre, highest, lowest)."""
    dark = np.all(pixels < 140, axis=-1) & (np.ptp(pixels.astype(int), axis=-1) < 20)
    lines = np.where(dark[:, 150:850].sum(axis=0) > 150)[0]
    if not len(lines):
        raise Failure("no cycle lines on the waveform view")
    top = int(np.where(dark[:, 150 + lines[0]])[0].min())
    zero = np.where(dark[top:540, 300:800].sum(axis=1) > 300)[0]
    if not len(zero):
        raise Failure("no zero line on the waveform view")
    centre = top + zero.mean() + 0.5
    bottom = int(2 * centre - top)
    r, g, b = (pixels[top:bottom, 100:850, i].astype(int) for i in range(3))
    ink = np.where(colour_test(r, g, b).any(axis=1))[0]
    return top, centre, top + int(ink.min()), top + int(ink.max())


def numpy_percents(samples, harmonics):
    """Each harmonic's RMS as a percent of the signal's RMS, from 1024
    samples (four cycles of 256)."""
    x = np.asarray(samples[-1024:], dtype=float)
    spectrum = np.fft.rfft(x) / len(x) * 2 / math.sqrt(2)
    rms = math.sqrt(np.mean(x * x))
    return {h: abs(spectrum[4 * h]) / rms * 100 for h in harmonics}


def run(binary, out, work):
    scenario_path = os.path.join(work, "scenario.json")
    scenario = {"voltages": VOLTS, "currents": AMPS,
                "unit": {"latitude": 45.5017, "longitude": -73.5673}}
    write_scenario(scenario_path, scenario)
    fbdir = os.path.join(work, "fb")
    os.mkdir(fbdir)
    display = Display(work, ("-fbdir", fbdir))
    program = e2e.Program(binary, os.path.join(work, "root"), os.path.join(work, "kevaru.log"), scenario_path,
                          display.name)
    program.started = time.monotonic()
    try:
        drive(program, out, os.path.join(fbdir, "Xvfb_screen0"))
    except Exception:
        print(program.output()[-6000:])
        shutil.copy(os.path.join(work, "kevaru.log"), os.path.join(out, "live-views-failed.log"))
        raise
    finally:
        program.stop()
        display.stop()


def drive(program, out, screen_file):
    wait_for(lambda: "Core initialized" in program.output() or program.process.poll() is not None, "start-up", 90)
    check(program.process.poll() is None, "the program runs")
    unit = e2e.Unit()
    raw_shot = lambda name: unit.screenshot(os.path.join(out, name + ".png"))
    notices = e2e.Notices(unit, raw_shot)
    unit.before_key = notices.clear

    def shot(name):
        # A notice that opened meanwhile is answered before the picture.
        unit.screenshot(os.path.join(out, name + ".png"), ready=lambda: notices.clear() or True)

    def status():
        return unit.status()

    def settled():
        s = status()
        volts = [c.get("acRms", 0) for c in s.get("avgChanResults", [])[:3]]
        ok = len(volts) == 3 and all(abs(v - want[0]) < 0.05 for v, want in zip(volts, VOLTS))
        return s if ok and s["latitude"] != 0 else None

    # The login toast: its maroon border.
    maroon = lambda data: any((128, 0, 0) in row for row in read_png(data)[2])
    wait_for(settled, "the scenario's voltages and a GPS fix", 60, 0.3)
    notices.clear()
    shot("live-main-menu-toast")
    # The toast gone, so that it is no part of the next picture by chance.
    wait_for(lambda: not maroon(unit.settled_capture("the login toast")), "the login toast to go", 30, 0)

    # GPS LOCATE picks the station seeded where the fix is.
    unit.click(*e2e.GPS_LOCATE)
    wait_for(lambda: status()["stationInfo"].get("meterStationId") == "SIM-STATION", "the located station", 20)
    check(True, "GPS LOCATE took the fix (%.4f, %.4f) to the station seeded there"
          % (status()["latitude"], status()["longitude"]))
    shot("live-popup-gps-locate")
    unit.key("Return")

    # What the metrology and phasor views show in service view: each
    # channel's averaged RMS and angle, at 4 and 3 decimals. The unit gives
    # angles as lags: the scenario's -120 deg is shown as 120 deg.
    def views_show_scenario(s):
        avg = s["avgChanResults"]
        v0 = avg[0]["phase"]
        rows = []
        for p in range(3):
            rows.append(("V" + "ABC"[p], avg[p]["acRms"], VOLTS[p][0], wrap180(avg[p]["phase"] - v0),
                         VOLTS[p][1]))
            rows.append(("I" + "ABC"[p], avg[p + 3]["acRms"], AMPS[p][0], wrap180(avg[p + 3]["phase"] - v0),
                         AMPS[p][1]))
            rows.append(("Probe" + "ABC"[p], avg[p + 6]["acRms"], AMPS[p][0] * CT_RATIO,
                         wrap180(avg[p + 6]["phase"] - v0), AMPS[p][1]))
        return rows

    def check_scenario(where):
        rows = views_show_scenario(status())
        for name, rms, want_rms, angle, want_angle in rows:
            print("  %-7s %10.4f (%g)  %9.3f deg (%g)" % (name, rms, want_rms, angle, want_angle))
        for name, rms, want_rms, angle, want_angle in rows:
            # A shown digit may differ by one from the scenario's rounding.
            check(abs(rms - want_rms) <= 0.0002 * max(1, want_rms / 100) and abs(wrap180(angle + want_angle))
                  <= 0.002, "%s: %s at %.4f, %.3f deg is the scenario's" % (where, name, rms, angle))

    unit.key("F7")
    wait_for(lambda: e2e.page_created(program, "u_Metrology"), "the metrology view")
    check_scenario("metrology")
    # The login toast has gone (it stays 5 s): none of its maroon border left.
    wait_for(lambda: not maroon(unit.settled_capture("the login toast")), "the login toast to go", 30, 0)
    shot("live-metrology-1")
    unit.key("F1")
    # Its second page: each phase's power, at 3 decimals.
    power = unit.ask({"command": "get", "type": "metrology"})["metrology"]["powerAvg"]
    for p in range(3):
        va = VOLTS[p][0] * AMPS[p][0]
        lag = math.radians(AMPS[p][1] - VOLTS[p][1])
        shown = [power[p][k] for k in ("realPower", "apparentPower", "reactivePower", "pf")]
        want = [va * math.cos(lag), va, -va * math.sin(lag), math.cos(lag)]
        check(all(abs(a - b) <= 0.002 for a, b in zip(shown, want)),
              "metrology page 2: phase %s's W, VA, VAR, PF %s are the scenario's %s"
              % ("ABC"[p], " ".join("%.3f" % v for v in shown), " ".join("%.3f" % v for v in want)))
    shot("live-metrology-2")
    unit.key("F1")
    shot("live-metrology-3")
    unit.key("F1")
    unit.key("F5")
    shot("live-metrology-held")
    unit.key("F5")

    unit.key("F8")
    wait_for(lambda: e2e.page_created(program, "u_Phasors"), "the phasor view")
    s = status()
    shown = [s["avgChanResults"][p]["phase"] % 360 for p in range(3)]
    check(shown[2] >= shown[1], "the phasor view's rotation: Vb at %.3f deg, Vc at %.3f deg reads "
          "\"PHASE ROTATION: ABC\"" % (shown[1], shown[2]))
    shot("live-phasors-secondary")
    unit.key("F2")
    shot("live-phasors-primary")
    unit.key("F2")

    unit.key("F9")
    wait_for(lambda: e2e.page_created(program, "u_Waveforms"), "the waveform view")
    for chan, want in ((0, VOLTS[0][0]), (3, AMPS[0][0])):
        samples = unit.ask({"command": "elevatedCommand", "type": "getEngData", "chan": chan})["engData"]
        x = np.asarray(samples[-1024:], dtype=float)
        check(abs(x.max() - want * math.sqrt(2)) < 0.01 * want,
              "the waves drawn from channel %d peak at %.3f, the scenario's %.3f" % (chan, x.max(),
                                                                                   want * math.sqrt(2)))
    shot("live-waveforms")
    unit.key("F3")
    shot("live-waveforms-probes")
    unit.key("F3")
    shot("live-waveforms-no-currents")
    unit.key("F4")
    shot("live-waveforms-phase-a-no-currents")
    # Va alone reaches its peaks on an axis of +-200 V (as its labels read)
    # that spans half the drawing area; its pen is 2 pixels wide.
    top, centre, high, low = wave_extent(framebuffer(screen_file), lambda r, g, b: (r > 200) & (g < 90) & (b < 90))
    peak = VOLTS[0][0] * math.sqrt(2) / 200 * (centre - top) + 1
    check(abs(centre - high - peak) <= 1.5 and abs(low + 1 - centre - peak) <= 1.5,
          "the waveform view draws Va's peaks %.1f and %.1f pixels off the zero line, %.1f for %.3f V"
          % (centre - high, low + 1 - centre, peak, VOLTS[0][0] * math.sqrt(2)))
    unit.key("F3")
    shot("live-waveforms-phase-a")
    unit.key("F4")
    shot("live-waveforms-phase-b")
    unit.key("F2")
    shot("live-waveforms-phase-b-no-voltages")
    unit.key("F2")

    site_scan(unit, notices, program, shot)
    harmonics(unit, program, shot, screen_file)


def site_scan(unit, notices, program, shot):
    def scan():
        unit.key("F7")
        unit.key("F3")
        shot("live-popup-scan-waveforms")
        unit.click(*YES_BUTTON)
        wait_for(lambda: unit.status()["operatingMode"] == "sequence", "the site scan", 20)
        wait_for(lambda: unit.status()["operatingMode"] == "idle", "the end of the site scan", 120, 0.5)
        return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    session = scan()
    check(session["meterStationId"] == "SIM-STATION" and abs(session["gpsLatitude"] - 45.5017) < 1e-6
          and abs(session["gpsLongitude"] + 73.5673) < 1e-6,
          "the scan is of the located station and carries the fix (%.4f, %.4f)"
          % (session["gpsLatitude"], session["gpsLongitude"]))
    results = session["ssResults"]
    check(len(results) == 1 and results[0]["testType"] == "SiteScanPlus", "one site scan with waveforms")
    # The screens follow the core: on a busy machine a moment after it is idle.
    wait_for(lambda: e2e.page_created(program, "u_SiteScanResult"), "the site scan result to come forward", 30)
    check(True, "the site scan result came forward")
    channels = {c["channelNumber"]: c for c in results[0]["chanResults"]}
    wanted = {p: VOLTS[p] for p in range(3)}
    wanted.update({p + 3: AMPS[p] for p in range(3)})
    wanted.update({p + 6: [AMPS[p][0] * CT_RATIO, AMPS[p][1]] for p in range(3)})
    check(set(channels) == set(wanted), "the scan kept channels %s" % sorted(channels))
    spectrum = {n: np.fft.rfft(np.asarray(c["datapoints"], dtype=float)) for n, c in channels.items()}
    for n, (rms, degrees) in sorted(wanted.items()):
        c = channels[n]
        # The result page shows RMS at 4 decimals and angles (lags) at 3.
        check(abs(c["rms"] - rms) <= 0.0002 * max(1, rms / 100) and abs(wrap180(c["phase"] + degrees)) <= 0.002,
              "channel %d's phasor %.4f at %.3f deg is the scenario's" % (n, c["rms"], c["phase"]))
        # The captured wave: four cycles of 256 samples of the same phasor.
        x = np.asarray(c["datapoints"], dtype=float)
        lag = wrap180(math.degrees(np.angle(spectrum[0][4]) - np.angle(spectrum[n][4])))
        check(len(x) == 1024 and abs(math.sqrt(np.mean(x * x)) - rms) <= 0.001 * rms
              and abs(wrap180(lag + degrees)) <= 0.01,
              "channel %d's captured wave: %d samples, RMS %.4f, lagging Va by %.3f deg"
              % (n, len(x), math.sqrt(np.mean(x * x)), lag))
    shot("live-site-scan-phasors")
    unit.key("F2")
    shot("live-site-scan-primary")
    unit.key("F2")
    unit.key("F1")
    shot("live-site-scan-harmonics")
    unit.key("F2")
    shot("live-site-scan-harmonics-log")
    unit.key("F2")
    unit.key("F3")
    shot("live-site-scan-harmonics-hide-first")
    unit.key("F3")
    unit.key("F4")
    shot("live-site-scan-harmonics-vb")
    unit.key("F1")
    shot("live-site-scan-waveforms")
    unit.key("F2")
    shot("live-site-scan-waveforms-no-voltage")
    unit.key("F2")
    unit.key("F3")
    shot("live-site-scan-waveforms-probes")
    unit.key("F4")
    shot("live-site-scan-waveforms-phase-a")
    unit.key("F1")


def harmonics(unit, program, shot, screen_file):
    harms = [[0, 0] for _ in range(51)]
    harms[1] = [VOLTS[0][0], 0]
    harms[5] = [VOLTS[0][0] * FIFTH, 30]
    reply = unit.ask({"command": "elevatedCommand", "type": "setM4SimChannel", "chan": 0, "phase": 0,
                      "harms": harms, "noiseLevel": 0})
    check(reply.get("errorCode") == 0, "the simulated unit plays a 5th harmonic on Va")
    want_rms = VOLTS[0][0] * math.sqrt(1 + FIFTH ** 2)
    wait_for(lambda: abs(unit.status()["avgChanResults"][0]["acRms"] - want_rms) < 0.01, "Va with its 5th", 30)
    samples = unit.ask({"command": "elevatedCommand", "type": "getEngData", "chan": 0})["engData"]
    expected = numpy_percents(samples, range(1, 51))
    print("numpy:", {h: round(p, 3) for h, p in expected.items() if p > 0.001})

    unit.key("F10")
    wait_for(lambda: e2e.page_created(program, "u_Harmonics"), "the harmonics view")

    def columns(name, first, axis_top, axis_bottom=None):
        # Each column ends at its percent on the axis (whose ends are read off
        # the picture's labels; a log axis from axis_bottom), a value below
        # the axis at its floor; the 8-pixel pen's square cap reaches 4
        # pixels above, up to the chart's top. Va's columns are red.
        shot(name)
        tops, chart_top, height = columns_of(framebuffer(screen_file), RED)

        def share(p):
            if axis_bottom is None:
                return p / axis_top
            if p <= axis_bottom:
                return 0
            return math.log10(p / axis_bottom) / math.log10(axis_top / axis_bottom)
        wanted = {h: max(chart_top, chart_top + int(height - share(p) * height) - 4)
                  for h, p in expected.items() if h >= first}
        wrong = {h: (tops.get(h), y) for h, y in wanted.items() if tops.get(h) is None or abs(tops[h] - y) > 1}
        check(not wrong and set(tops) == set(wanted), "%s: the %d columns stand at numpy's percent of RMS "
              "(H1 %.2f %%, H5 %.2f %%) to a pixel%s" % (name, len(tops), expected[1], expected[5],
                                                        "" if not wrong else ": " + str(wrong)))

    columns("live-harmonics-va", 1, 100)
    unit.key("F2")
    columns("live-harmonics-log", 1, 100, 1e-5)
    unit.key("F2")
    unit.key("F3")
    columns("live-harmonics-hide-first", 2, 25)
    unit.key("F3")
    unit.key("F4")
    shot("live-harmonics-vb")
    unit.key("F4", 2)
    shot("live-harmonics-ia")
    # Points of Va with Ia, from the plot mode's list.
    unit.click(915, 75)
    shot("live-harmonics-plot-mode")
    unit.key("Down")
    unit.key("Return")
    shot("live-harmonics-points")


def main():
    return e2e.main_in_own_network(__file__, __doc__, run, missing=[(np is None, "numpy is not installed (python3-numpy)")])


if __name__ == "__main__":
    sys.exit(main())
