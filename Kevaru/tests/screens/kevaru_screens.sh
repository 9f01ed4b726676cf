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

# -noreset: the server would reset, refusing connections a moment, each time
# its last client (a program between two starts, a grab) goes.
Xvfb -displayfd 5 -screen 0 1024x600x24 -nolisten tcp -noreset -fbdir "$work" 5>"$work/display" 2>/dev/null &
pids+=($!)
. "$(dirname "$0")/../../../Yarlo/tests/screens/screen_settle.sh"
# Without a display of its own every key would go to whatever display ":" names.
wait_screen "the virtual display" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

failures=0
log=/dev/null
dismissed=0
# On a loaded machine the simulated companion core can fall behind real time
# for a moment, and the unit then reports a critical internal error in a box
# of its own. Such boxes are closed before a key is pressed or a picture taken.
raised() { grep -c 'u_MessageBox.*Critical internal' "$log"; }
closed() { [ "$(grep -c '~Iu_Popup() "u_MessageBox"' "$log")" -ge "$1" ]; }
clear_errors() {
    while [ "$(raised)" -gt "$dismissed" ]; do
        local boxes
        boxes="$(grep -c '~Iu_Popup() "u_MessageBox"' "$log")"
        xdotool key Return
        dismissed=$((dismissed + 1))
        wait_screen "the error box to close" closed $((boxes + 1))
    done
}
shot() {
    for _ in 1 2 3 4; do
        clear_errors
        if ! settled_grab "$out/$1.png"; then
            echo "FAIL: no picture of $1"
            failures=$((failures + 1))
            return
        fi
        # A box raised while the picture was taken: once more.
        [ "$(raised)" -eq "$dismissed" ] && return
    done
}
# Each key waits until the screen has shown its effect.
keys() {
    clear_errors
    frame "$work/before.fb"
    xdotool key --delay 120 "$@"
    changed_since "$work/before.fb" "keys $*"
}


# Starts the field tester on a fresh, seeded scratch root; waits for its core.
start() {
    local name="$1"
    shift
    mkdir -p "$work/$name"
    root_dir="$work/$name"
    log="$work/$name.log"
    dismissed=0
    "$kevaru" --simulate --root "$work/$name" --seed "$@" >"$work/$name.log" 2>&1 &
    pids+=($!)
    settle_timeout=90 wait_screen "the field tester to start" grep -qs "Iu_MainWindow::initialize" "$log"
    settled_grab "$work/started.png"
    # Whatever the start-up raised (a calibration notice) is closed first.
    clear_errors
    xdotool key Return
    settled_grab "$work/started.png"
}

# The calibration date reset by remote key presses and touches over an
# elevated JSON connection, checked in the unit's files (kevaru_remote_reset.py).
here="$(cd "$(dirname "$0")" && pwd)"
remote_reset() {
    if [ -z "${KEVARU_SCREENS_NETNS:-}" ]; then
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
keys F1
shot general-options
keys F1
shot popup-network
keys Prior
keys Prior
keys F2
shot user-info
keys End x
shot user-info-edited
keys Prior
shot popup-discard-changes
keys Return
keys F3
shot display-colors
keys F5
shot display-station-filters
keys F5
shot display-nomenclature
keys Prior
keys F4
shot testing-options
keys F5
shot testing-advanced
keys Prior
keys F5
shot calibration-options
keys Prior
keys Prior
# System menu.
keys F5
keys F1
shot temperatures
keys Prior
keys F2
shot configuration-versions
keys F5
shot configuration-part-serial
keys F5
shot configuration-limitations
keys F5
shot configuration-others
keys Prior
keys F5
shot calibration-metrology
keys F5
shot calibration-probe
keys F5
keys F1
shot popup-reset-calibration-date
# SAVE, touched: the confirmation replaces the form; PageUp rejects it.
clear_errors
frame "$work/before.fb"
xdotool mousemove 758 435 click 1
changed_since "$work/before.fb"
shot popup-reset-calibration-confirm
keys Prior
keys Prior
# The hidden diagnostics menu: five quick presses of F3 on the system menu.
keys F3 F3 F3 F3 F3
keys F1
shot logs-list
keys Return
shot logs-content
keys Prior
keys Prior
keys F2
keys Down Down
shot db-viewer
keys Prior
keys F3
shot status-live
keys F2
shot status-config-prefs
keys F5
shot status-held
stop

# A hot unit, a probe pulled out and one uncalibrated; the unit shown in Celsius.
cat >"$work/hot.json" <<'JSON'
{"unit": {"somDegC": 104.5, "burdenDegC": 85, "adc0DegC": 79.5, "gpsDegC": 80},
 "probes": [{"present": true}, {"present": false}, {"present": true, "calibrated": false}]}
JSON
start hot --scenario "$work/hot.json"
keys F5
keys F1
shot temperatures-hot
keys Tab space
shot temperatures-hot-celsius
keys Prior
keys F5
keys F5
shot calibration-probe-a-only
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
