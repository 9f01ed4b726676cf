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

Xvfb -displayfd 5 -screen 0 800x480x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

failures=0
shot() {
    sleep "${2:-0.8}"
    if ! "$grab" "$out/$1.png" 2>/dev/null; then
        echo "FAIL: no picture of $1"
        failures=$((failures + 1))
    fi
}
keys() { xdotool key --delay 60 "$@"; }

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
    for _ in $(seq 150); do
        grep -q "Iu_MainWindow::initialize" "$work/$name.log" && break
        sleep 0.1
    done
    if ! grep -q "Iu_MainWindow::initialize" "$work/$name.log"; then
        echo "FAIL: the console did not start"
        tail -20 "$work/$name.log"
        exit 1
    fi
    sleep 1.5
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
shot popup-network 1.2
xdotool mousemove 583 275 click 1
sleep 0.5
keys F3
shot sysinfo
keys Prior
sleep 0.5
# Minutes, percent error and the TCF column, saved.
xdotool mousemove 37 160 click 1 mousemove 298 130 click 1 mousemove 37 267 click 1
shot options-edited 0.5
keys F4
shot measure-minutes-percent-error 1.2
keys F4
shot popup-error-demag 1.0
keys Return
sleep 0.5
keys F1
shot measure-settling 0.6
shot measure-holding 5
# The summary goes to the printer at once (auto print); close what it says.
keys Return
sleep 0.5
keys F2
shot engineering-raw
keys F2
shot engineering-stdev
keys F3
shot engineering-distortion
keys F1
sleep 0.3
keys Return Return Return Return Return
shot waveforms 1.2
keys F1 F4
shot waveforms-held-without-ref 0.6
keys Prior
sleep 0.3
keys Prior
shot measure-back 0.6
stop

# The model with both boards: their diagnostics, the ADC1 graph of the
# compensation board, and a popup raised by a remote client over JSON.
echo '{"model": "Boralt-A1X"}' >"$work/boards.json"
start boards --scenario "$work/boards.json"
sleep 3
keys F2
sleep 0.5
keys space space space space space
shot diagnostics-activecomp
keys F2
shot diagnostics-activeburden
keys period
shot diagnostics-metrology
keys BackSpace
shot diagnostics-adc-graph 1.5
keys 0
shot toast-adc-save 0.5
keys Prior
sleep 0.3
keys Prior
# The toast of the save goes first.
sleep 6
if "$request" "$json_port" '{"command": "elevated", "type": "showInfoMsg", "message": "Bench 4: check the burden leads"}' \
    >"$work/remote.txt" 2>&1; then
    shot popup-remote-info 0.8
    keys Return
else
    echo "FAIL: the remote info message was refused: $(cat "$work/remote.txt")"
    failures=$((failures + 1))
fi
stop

# A TUT connected the wrong way round: the measurement error line.
echo '{"phaseMinutes": 10800}' >"$work/reversed.json"
start reversed --scenario "$work/reversed.json"
shot overlay-measure-error 1.5
stop

# The prompts a status opens, which nothing on the console raises by itself.
if ! "$popups" "$out"; then
    echo "FAIL: no pictures of the prompts"
    failures=$((failures + 1))
fi

echo "screenshots in $out"
[ "$failures" -eq 0 ]
