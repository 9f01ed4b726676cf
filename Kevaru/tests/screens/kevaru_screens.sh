#!/usr/bin/env bash
# Screenshots of the field tester's calibration, settings, information and
# diagnostics pages and their popups, taken from the real program running on
# the simulated instrument on a 1024x600 Xvfb server with live values, driven
# by key presses as a technician would press them.
#   kevaru_screens.sh <Kevaru> <screen_grab> <output folder> [pages|reset]
# "pages" takes the pictures, "reset" resets the calibration date by remote
# key presses (kevaru_remote_reset.py); both without the fourth argument.
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -u
kevaru="$1"
grab="$2"
out="$3"
part="${4:-all}"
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
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
# Without a display of its own every key would go to whatever display ":" names.
if ! [ -s "$work/display" ]; then
    echo "FAIL: the virtual display did not start"
    exit 1
fi
export DISPLAY=":$(cat "$work/display")"

failures=0
log=/dev/null
dismissed=0
# On a loaded machine the simulated companion core can fall behind real time
# for a moment, and the unit then reports a critical internal error in a box
# of its own. Such boxes are closed before a key is pressed or a picture taken.
raised() { grep -c 'u_MessageBox.*Critical internal' "$log"; }
clear_errors() {
    local closed=1
    while [ "$(raised)" -gt "$dismissed" ]; do
        xdotool key Return
        dismissed=$((dismissed + 1))
        closed=0
        sleep 0.4
    done
    return $closed
}
shot() {
    sleep "${2:-0.8}"
    for _ in 1 2 3 4; do
        clear_errors && sleep 0.5
        if ! "$grab" "$out/$1.png" 2>/dev/null; then
            echo "FAIL: no picture of $1"
            failures=$((failures + 1))
            return
        fi
        # A box raised while the picture was taken: once more.
        sleep 0.2
        [ "$(raised)" -eq "$dismissed" ] && return
    done
}
keys() {
    clear_errors
    xdotool key --delay 120 "$@"
}

# Port 1235 belongs to the program: a network namespace of its own where
# the machine allows one.
isolate=()
if unshare -n true 2>/dev/null; then
    isolate=(unshare -n -- sh -c 'ip link set lo up 2>/dev/null; exec "$0" "$@"')
fi

# Starts the field tester on a fresh, seeded scratch root; waits for its core.
start() {
    local name="$1"
    shift
    mkdir -p "$work/$name"
    root_dir="$work/$name"
    log="$work/$name.log"
    dismissed=0
    "${isolate[@]}" "$kevaru" --simulate --root "$work/$name" --seed "$@" >"$work/$name.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        grep -q "Core initialized" "$work/$name.log" && break
        sleep 0.1
    done
    if ! grep -q "Core initialized" "$work/$name.log"; then
        echo "FAIL: the field tester did not start"
        tail -20 "$work/$name.log"
        exit 1
    fi
    sleep 2.5
    # Whatever the start-up raised (a calibration notice) is closed first.
    keys Return
    sleep 0.5
}

# The calibration date reset by remote key presses and touches over an
# elevated JSON connection, checked in the unit's files (kevaru_remote_reset.py).
here="$(cd "$(dirname "$0")" && pwd)"
remote_reset() {
    if [ ${#isolate[@]} -eq 0 ]; then
        echo "no network namespace of its own: the remote reset is skipped"
        return
    fi
    if ! nsenter -t "${pids[-1]}" -n /usr/bin/python3 "$here/kevaru_remote_reset.py" "$log" "$root_dir" "$grab" "$out" \
        "$1" Rv3kT "/proc/$$/ns/net"; then
        failures=$((failures + 1))
    fi
}

stop() {
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
    unset 'pids[-1]'
}

if [ "$part" != reset ]; then
start default
# Settings menu.
keys F4
sleep 0.5
keys F1
shot general-options
keys F1
shot popup-network 1.2
keys Prior
sleep 0.5
keys Prior
sleep 0.5
keys F2
shot user-info
keys End x
shot user-info-edited 0.5
keys Prior
shot popup-discard-changes 1.0
keys Return
sleep 0.5
keys F3
shot display-colors
keys F5
shot display-station-filters 0.5
keys F5
shot display-nomenclature 0.5
keys Prior
sleep 0.5
keys F4
shot testing-options
keys F5
shot testing-advanced 0.5
keys Prior
sleep 0.5
keys F5
shot calibration-options
keys Prior
sleep 0.5
keys Prior
sleep 0.5
# System menu.
keys F5
sleep 0.5
keys F1
shot temperatures
keys Prior
sleep 0.5
keys F2
shot configuration-versions
keys F5
shot configuration-part-serial 0.5
keys F5
shot configuration-limitations 0.5
keys F5
shot configuration-others 0.5
keys Prior
sleep 0.5
keys F5
shot calibration-metrology
keys F5
shot calibration-probe 1.0
keys F5
sleep 0.5
keys F1
shot popup-reset-calibration-date 1.2
# SAVE, touched: the confirmation replaces the form; PageUp rejects it.
xdotool mousemove 758 435 click 1
shot popup-reset-calibration-confirm 0.8
keys Prior
sleep 0.5
keys Prior
sleep 0.5
# The hidden diagnostics menu: five quick presses of F3 on the system menu.
keys F3 F3 F3 F3 F3
sleep 0.8
keys F1
shot logs-list
keys Return
shot logs-content 1.0
keys Prior
sleep 0.5
keys Prior
sleep 0.5
keys F2
sleep 0.8
keys Down Down
shot db-viewer 1.0
keys Prior
sleep 0.5
keys F3
shot status-live 1.2
keys F2
shot status-config-prefs 1.0
keys F5
shot status-held 0.5
stop

# A hot unit, a probe pulled out and one uncalibrated; the unit shown in Celsius.
cat >"$work/hot.json" <<'JSON'
{"unit": {"somDegC": 104.5, "burdenDegC": 85, "adc0DegC": 79.5, "gpsDegC": 80},
 "probes": [{"present": true}, {"present": false}, {"present": true, "calibrated": false}]}
JSON
start hot --scenario "$work/hot.json"
keys F5
sleep 0.5
keys F1
shot temperatures-hot 1.5
keys Tab space
shot temperatures-hot-celsius 1.5
keys Prior
sleep 0.5
keys F5
sleep 0.8
keys F5
shot calibration-probe-a-only 1.0
stop

fi

# The reset under the unit's local time, east of UTC as well.
if [ "$part" != pages ]; then
start reset
remote_reset ""
stop
TZ=Asia/Tokyo start reset-tokyo
TZ=Asia/Tokyo remote_reset "tokyo-"
stop
fi

echo "screenshots in $out"
[ "$failures" -eq 0 ]
