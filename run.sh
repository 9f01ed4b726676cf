#!/usr/bin/env bash
# Installs what is missing, builds and starts a program on simulated hardware.
#   ./run.sh Yarlo [arguments...]    the CT and burden console ("-sim", its own scratch root)
#   ./run.sh Kevaru [arguments...]   the field tester (its own scratch root, seeded as a
#                                    calibrated unit with a station of the scenario's meter)
#   ./run.sh Dromil [arguments...]   the charger tester (its own scratch root, seeded as a
#                                    calibrated unit with its four charger types)
#   ./run.sh Pazzik [arguments...]   the meter test board (its own scratch root, seeded as a
#                                    set-up unit of the scenario's model; "--scenario FILE":
#                                    "model" Ludran1 (a 1024x600 screen), Ludran2 (the
#                                    default), Ludran3 (a generator unit) or Ludran4;
#                                    a Ludran4 whose "generatorUnitLine" names the
#                                    "sim/stationLine" under the root of a Ludran3
#                                    started before it, with another --json-port,
#                                    drives that program as its generator unit)
# The scratch root is kept between runs: ORVANE_SIM_ROOT names another one,
# ORVANE_BUILD_DIR another build folder (default: build/).
# Without DISPLAY the program gets a virtual screen of its own; either way the
# terminal shows only where to reach it, and its log stays in its file.
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

# One row a program: name, executable under the build folder, screen, the
# flags it gets, whether it serves HTTP pages, and a note for the terminal.
# A program that serves HTTP pages gets a free high port unless the
# arguments name one: the instrument's port 80 needs root on a PC.
programs=(
    "Yarlo|Yarlo/Yarlo|800x480|-sim|http|"
    "Kevaru|Kevaru/Kevaru|1024x600|--simulate --seed||Station:       home/root/Kevaru/simStation.json under the root (\"set\" \"station\" over JSON)"
    "Dromil|Dromil/Dromil|1024x600|--simulate --seed||Commands:      sim/commands.jsonl under the root (what the unit would have run)"
    "Pazzik|Pazzik/Pazzik|800x480|--simulate --seed||Commands:      sim/commands.jsonl under the root (what the unit would have run)"
)

program="${1:-}"
[ $# -gt 0 ] && shift
names=()
row=""
for entry in "${programs[@]}"; do
    names+=("${entry%%|*}")
    [ "${entry%%|*}" = "$program" ] && row="$entry"
done
if [ -z "$program" ] || [ -z "$row" ]; then
    (IFS="|"; echo "usage: ./run.sh ${names[*]} [arguments...]" >&2)
    exit 2
fi
IFS="|" read -r _ executable screen flags serves_http note <<<"$row"
read -r -a program_args <<<"$flags"
notes=()
[ -n "$note" ] && notes+=("$note")

# The value given to an option among the program's arguments, if any.
argument_value() {
    local name="$1" previous=""
    shift
    for argument in "$@"; do
        [ "$previous" = "$name" ] && { echo "$argument"; return 0; }
        previous="$argument"
    done
    return 1
}

# The meter test board's Ludran1 bench has the larger screen.
if [ "$program" = Pazzik ] && scenario_file="$(argument_value --scenario "$@")" \
    && grep -Eq '"model"[[:space:]]*:[[:space:]]*"Ludran1"' "$scenario_file" 2>/dev/null; then
    screen=1024x600
fi

# A high port no socket uses (ss, not an interpreter that may take seconds to start).
free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        [ -z "$(ss -Htan "sport = :$port" 2>/dev/null)" ] && { echo "$port"; return 0; }
    done
    return 1
}

# The program ends first, its virtual screen after it.
program_pid=""
xvfb_pid=""
stop() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
}
trap 'stop "$program_pid" "$xvfb_pid"' EXIT

build_dir="${ORVANE_BUILD_DIR:-$ORVANE_TOP/build}"
grab="$build_dir/Library/orvane_screen_grab"
orvane_install_missing

# The virtual screen comes up while the build is checked. It and the program
# run in sessions of their own: Ctrl-C in the terminal reaches only this
# script, which ends the program first and the screen after it (a screen
# gone first breaks the program's X connection mid-way).
if [ -z "${DISPLAY:-}" ]; then
    display_file="$(mktemp)"
    setsid Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
fi
ORVANE_BUILD_TARGET="$program orvane_screen_grab" orvane_build "$build_dir"

root="${ORVANE_SIM_ROOT:-$ORVANE_TOP/sim-root/$program}"
mkdir -p "$root"
root="$(cd "$root" && pwd)"
log_dir="$root/home/root/$program/logs"
output="$root/output.log"

json_port="$(argument_value --json-port "$@" || echo 1235)"
if [ -n "$serves_http" ]; then
    if ! http_port="$(argument_value --http-port "$@")"; then
        http_port="$(free_port)"
        program_args+=(--http-port "$http_port")
    fi
    notes+=("HTTP pages:    TCP port $http_port (http://127.0.0.1:$http_port/), while the preference \"enableHttpServer\" is on (F4 on the diagnostics page)")
fi

private_display=false
if [ -n "$xvfb_pid" ]; then
    for _ in $(seq 500); do
        [ -s "$display_file" ] && break
        sleep 0.02
    done
    DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
    [ "$DISPLAY" != ":" ] || { echo "The virtual screen (Xvfb) did not start" >&2; exit 1; }
    export DISPLAY
    private_display=true
fi

started="$(date +%s)"
setsid "$build_dir/$executable" "${program_args[@]}" --root "$root" "$@" >"$output" 2>&1 &
program_pid=$!
stopped=false
trap 'stopped=true; kill -TERM "$program_pid" 2>/dev/null || true' INT TERM HUP

echo "Scratch root:  $root (kept between runs; remove it to start afresh)"
echo "JSON commands: TCP port $json_port on all addresses (e.g. 127.0.0.1:$json_port)"
for note in "${notes[@]}"; do
    echo "$note"
done
if $private_display; then
    echo "Display:       $DISPLAY, a virtual ${screen} screen of its own (Xvfb)"
    if command -v x11vnc >/dev/null; then
        echo "To watch it:   x11vnc -display $DISPLAY -localhost -nopw -forever, then a VNC viewer on 127.0.0.1:5900"
    else
        echo "To see it:     DISPLAY=$DISPLAY $grab screen.png"
    fi
else
    echo "Display:       $DISPLAY"
fi

# The program names its log file after its start: wait for it, or for an early end.
log=""
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    log="$(find "$log_dir" -maxdepth 1 -name 'Log_*.log' -newermt "@$((started - 1))" 2>/dev/null | sort | tail -1 || true)"
    [ -n "$log" ] && break
    sleep 0.02
done
echo "Log:           ${log:-$log_dir/} (the program's output: $output)"
echo "Stop it with Ctrl-C."

status=0
wait "$program_pid" || status=$?
# A signal trapped above ends the wait early: wait for the program itself.
while kill -0 "$program_pid" 2>/dev/null; do
    status=0
    wait "$program_pid" || status=$?
done
program_pid=""
if [ "$status" -ne 0 ] && ! $stopped; then
    echo "$program ended with status $status; its last lines:" >&2
    tail -n 20 "$output" >&2
fi
exit "$status"
