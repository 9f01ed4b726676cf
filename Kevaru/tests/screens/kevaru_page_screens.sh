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
# Port 1235 belongs to the program: the whole run, its X server, keys and
# grabs with it, in a network namespace of its own where the machine allows
# one. The X server's clients then meet it on its abstract socket only, which
# no X server of another namespace can take over.
if [ -z "${KEVARU_SCREENS_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    KEVARU_SCREENS_NETNS=1 exec unshare -n -- bash -c 'ip link set lo up 2>/dev/null; exec bash "$0" "$@"' "$0" "$@"
fi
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

# -noreset: the server would reset, refusing connections a moment, each time
# its last client (a program between two starts, a grab) goes.
Xvfb -displayfd 5 -screen 0 1024x600x24 -nolisten tcp -noreset -fbdir "$work" 5>"$work/display" 2>/dev/null &
pids+=($!)
. "$(dirname "$0")/../../../Yarlo/tests/screens/screen_settle.sh"
wait_screen "the virtual display" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

failures=0
shot() {
    if ! settled_grab "$out/$1.png"; then
        echo "FAIL: no picture of $1"
        failures=$((failures + 1))
    fi
}
# Each key or touch waits until the screen has shown its effect.
keys() {
    frame "$work/before.fb"
    xdotool key --delay 80 "$@"
    changed_since "$work/before.fb" "keys $*"
}
touch_at() {
    frame "$work/before.fb"
    xdotool mousemove "$1" "$2" click 1
    changed_since "$work/before.fb" "a touch at $1,$2"
}
# On a loaded machine the simulated companion core can miss its heartbeat and
# the unit says so in an error popup; a touch on its ENTER button closes it
# (and lands on no control of the live views).
view() {
    xdotool mousemove 612 413 click 1
    shot "$1"
}


mkdir -p "$work/root"
"$kevaru" --simulate --seed --root "$work/root" >"$work/kevaru.log" 2>&1 &
pids+=($!)
started() { grep -qs "Iu_MainWindow::initialize" "$work/kevaru.log"; }
settle_timeout=90 wait_screen "the field tester to start" started
# The login toast (red in a maroon frame) comes and goes.
no_toast() { ! screen_holds 128,0,0 100; }
deadline=$((SECONDS + 20))
while no_toast && [ "$SECONDS" -lt "$deadline" ]; do :; done
settle_timeout=60 wait_screen "the login toast to go" no_toast

# The station database from the main menu, with the seeded station (a menu
# takes no soft key behind a popup: the error one is closed first).
xdotool mousemove 612 413 click 1
keys F3
view site-database
keys Prior

keys F7
view metrology-1
keys F1
view metrology-2-power
keys F1
view metrology-3-distortion
keys F1 F5
view metrology-held
keys F5 F8
view phasors-secondary
keys F2
view phasors-primary
keys F9
view waveforms
keys F3
view waveforms-probes
keys F4
view waveforms-phase-a
keys F3 F4
view waveforms-phase-b-no-currents
keys F10
view harmonics-va
keys F2
view harmonics-log
keys F2 F3
view harmonics-hide-first
keys F4 F4 F4
view harmonics-ia-outline
# Points: Va with Ia.
touch_at 915 75
keys Down Return
view harmonics-points

# The site scan of the station shown: waveform question (YES), then the
# blank-site question the unit asks without an active station (Yes).
keys F7
keys F3
shot popup-scan-waveforms
touch_at 535 383
shot popup-scan-blank-site
touch_at 535 383
view site-scan-result

for pageTest in "${pageTests[@]}"; do
    QT_QPA_PLATFORM=xcb ORVANE_UI_ARTEFACTS="$out" "$pageTestProgram" "$pageTest" -silent pictures >"$work/pages.log" 2>&1 \
        || { echo "FAIL: pictures of $pageTest"; tail -20 "$work/pages.log"; failures=$((failures + 1)); }
done

echo "screenshots in $out"
[ "$failures" -eq 0 ]
