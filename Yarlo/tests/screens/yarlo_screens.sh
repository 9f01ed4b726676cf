#!/usr/bin/env bash
# Screenshots of every page and of the popups the simulated console can raise,
# taken from the real program running "-sim" on an 800x480 Xvfb server with
# live values from the simulated bench, driven by key presses as a technician
# would press them.
#   yarlo_screens.sh <Yarlo> <screen_grab> <output folder> <json_request> <popup_shots>
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -u
yarlo="$1"
grab="$2"
out="$3"
request="$4"
popups="$5"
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
Xvfb -displayfd 5 -screen 0 800x480x24 -nolisten tcp -noreset -fbdir "$work" 5>"$work/display" 2>/dev/null &
pids+=($!)
. "$(dirname "$0")/screen_settle.sh"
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
    xdotool key --delay 60 "$@"
    changed_since "$work/before.fb" "keys $*"
}
touch_at() {
    frame "$work/before.fb"
    xdotool mousemove "$1" "$2" click 1
    changed_since "$work/before.fb" "a touch at $1,$2"
}
# The console's status, read by a remote client, holds TEXT.
status_holds() {
    "$request" "$json_port" '{"command": "get", "type": "systemStatus"}' 2>/dev/null | grep -q "$1"
}
no_toast() { ! screen_holds 128,0,0 100; }

# A free port of the loopback: the console's own ports (1235, 80) may be taken
# on a shared machine, and 80 needs root.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Starts the console on a fresh scratch root; waits until its window is up.
start() {
    local name="$1"
    shift
    mkdir -p "$work/$name"
    json_port="$(free_port)"
    "$yarlo" -sim --root "$work/$name" --json-port "$json_port" --http-port "$(free_port)" "$@" \
        >"$work/$name.log" 2>&1 &
    pids+=($!)
    if ! settle_timeout=90 wait_screen "the console to start" grep -qs "Iu_MainWindow::initialize" "$work/$name.log"; then
        tail -20 "$work/$name.log"
        exit 1
    fi
    # Its JSON server answers: the core runs.
    wait_screen "the console's JSON server" status_holds holdAndMeasureMode
}

stop() {
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
    unset 'pids[-1]'
}

start default
shot measure
keys F3
shot options
keys F2
shot popup-network
touch_at 583 275
keys F3
shot sysinfo
keys Prior
# Minutes, percent error and the TCF column, saved.
touch_at 37 160
touch_at 298 130
touch_at 37 267
shot options-edited
keys F4
shot measure-minutes-percent-error
keys F4
shot popup-error-demag
keys Return
keys F1
# While it settles: as it is, not once still.
"$grab" "$out/measure-settling.png" || { echo "FAIL: no picture of measure-settling"; failures=$((failures + 1)); }
wait_screen "the measurement to hold" status_holds '"holdAndMeasureMode":"hamHolding"'
shot measure-holding
# The summary goes to the printer at once (auto print); close what it says.
keys Return
keys F2
shot engineering-raw
keys F2
shot engineering-stdev
keys F3
shot engineering-distortion
keys F1
keys Return Return Return Return Return
shot waveforms
keys F1 F4
shot waveforms-held-without-ref
keys Prior
keys Prior
shot measure-back
stop

# The model with both boards: their diagnostics, the ADC1 graph of the
# compensation board, and a popup raised by a remote client over JSON.
echo '{"model": "Boralt-A1X"}' >"$work/boards.json"
start boards --scenario "$work/boards.json"
keys F2
keys space space space space space
shot diagnostics-activecomp
keys F2
shot diagnostics-activeburden
keys period
shot diagnostics-metrology
keys BackSpace
shot diagnostics-adc-graph
keys 0
shot toast-adc-save
keys Prior
keys Prior
# The toast of the save goes first.
wait_screen "the toast of the save to go" no_toast
if "$request" "$json_port" '{"command": "elevated", "type": "showInfoMsg", "message": "Bench 4: check the burden leads"}' \
    >"$work/remote.txt" 2>&1; then
    shot popup-remote-info
    keys Return
else
    echo "FAIL: the remote info message was refused: $(cat "$work/remote.txt")"
    failures=$((failures + 1))
fi
stop

# A TUT connected the wrong way round: the measurement error line.
echo '{"phaseMinutes": 10800}' >"$work/reversed.json"
start reversed --scenario "$work/reversed.json"
# The error line's firebrick frame.
wait_screen "the measurement error line" screen_holds 178,34,34 200
shot overlay-measure-error
stop

# The prompts a status opens, which nothing on the console raises by itself.
if ! "$popups" "$out"; then
    echo "FAIL: no pictures of the prompts"
    failures=$((failures + 1))
fi

echo "screenshots in $out"
[ "$failures" -eq 0 ]
