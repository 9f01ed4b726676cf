#!/usr/bin/env bash
# Screenshots of the live views and the site scan start of the field tester,
# taken from the real program running "--simulate --seed" on a 1024x600 Xvfb
# server with the system's fonts, driven by key presses and touches as a
# technician would give them.
# The site scan result of recorded scans (the running core has none yet), the
# results of a fixture station and the sequence summary are pictured by their
# page tests on the same server.
#   kevaru_page_screens.sh <Kevaru> <screen_grab> <output folder> [<test executable> <page test>...]
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -u
kevaru="$1"
grab="$2"
out="$3"
pageTestProgram="${4:-}"
pageTests=("${@:5}")
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
mkdir -p "$out"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1024x600x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

failures=0
shot() {
    sleep "${2:-1.0}"
    if ! "$grab" "$out/$1.png" 2>/dev/null; then
        echo "FAIL: no picture of $1"
        failures=$((failures + 1))
    fi
}
keys() { xdotool key --delay 80 "$@"; }
touch_at() { xdotool mousemove "$1" "$2" click 1; }
# On a loaded machine the simulated companion core can miss its heartbeat and
# the unit says so in an error popup; a touch on its ENTER button closes it
# (and lands on no control of the live views).
view() {
    sleep "${2:-1.0}"
    touch_at 612 413
    shot "$1" 0.4
}


mkdir -p "$work/root"
"$kevaru" --simulate --seed --root "$work/root" >"$work/kevaru.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    grep -q "Iu_MainWindow::initialize" "$work/kevaru.log" && break
    sleep 0.1
done
if ! grep -q "Iu_MainWindow::initialize" "$work/kevaru.log"; then
    echo "FAIL: the field tester did not start"
    tail -20 "$work/kevaru.log"
    exit 1
fi
# Averages settle, the login toast goes.
sleep 7

# The station database from the main menu, with the seeded station (a menu
# takes no soft key behind a popup: the error one is closed first).
touch_at 612 413
sleep 0.5
keys F3
view site-database 2
keys Prior
sleep 1

keys F7
view metrology-1 1.5
keys F1
view metrology-2-power
keys F1
view metrology-3-distortion
keys F1 F5
view metrology-held
keys F5 F8
view phasors-secondary 1.5
keys F2
view phasors-primary
keys F9
view waveforms 1.5
keys F3
view waveforms-probes
keys F4
view waveforms-phase-a
keys F3 F4
view waveforms-phase-b-no-currents
keys F10
view harmonics-va 1.5
keys F2
view harmonics-log
keys F2 F3
view harmonics-hide-first
keys F4 F4 F4
view harmonics-ia-outline
# Points: Va with Ia.
touch_at 915 75
sleep 0.5
keys Down Return
view harmonics-points 1.5

# The site scan of the station shown: waveform question (YES), then the
# blank-site question the unit asks without an active station (Yes).
keys F7
sleep 1
keys F3
shot popup-scan-waveforms 1.0
touch_at 535 383
shot popup-scan-blank-site 1.0
touch_at 535 383
view site-scan-result 3

for pageTest in "${pageTests[@]}"; do
    QT_QPA_PLATFORM=xcb ORVANE_UI_ARTEFACTS="$out" "$pageTestProgram" "$pageTest" -silent pictures >"$work/pages.log" 2>&1 \
        || { echo "FAIL: pictures of $pageTest"; tail -20 "$work/pages.log"; failures=$((failures + 1)); }
done

echo "screenshots in $out"
[ "$failures" -eq 0 ]
