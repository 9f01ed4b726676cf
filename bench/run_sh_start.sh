#!/usr/bin/env bash
# How long "./run.sh Yarlo" takes to start once built, without DISPLAY as a
# newcomer's terminal has it: until it has printed the display line (all a
# user needs to reach the console) and until its JSON port answers (the
# console is up); and how many lines the terminal holds three seconds later.
#   bench/run_sh_start.sh [TREE] [BUILD] [RUNS]
# TREE: the work tree whose run.sh is timed (default: this one); BUILD: the
# built tree it runs (default: TREE/build). Runs in a network namespace of its
# own, so port 1235 is the console's; each run on a fresh scratch root.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tree="$(cd "${1:-$here}" && pwd)"
build="$(cd "${2:-$tree/build}" && pwd)"
runs="${3:-5}"
if [ "${RUN_SH_BENCH_NETNS:-}" != 1 ]; then
    exec env RUN_SH_BENCH_NETNS=1 unshare -n -- sh -c 'ip link set lo up && exec "$0" "$@"' \
        bash "${BASH_SOURCE[0]}" "$tree" "$build" "$runs"
fi

now() { date +%s.%N; }
# Leaves a first build of the program and its tools out of the figures.
ORVANE_BUILD_DIR="$build" ORVANE_BUILD_TARGET="Yarlo orvane_screen_grab" bash -c \
    'source "$1/scripts/common.sh"; ORVANE_TOP="$1" orvane_build "$2"' _ "$here" "$build" >/dev/null

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }
shown_s=()
port_s=()
for run in $(seq "$runs"); do
    work="$(mktemp -d)"
    start="$(now)"
    env -u DISPLAY ORVANE_SIM_ROOT="$work/root" ORVANE_BUILD_DIR="$build" \
        setsid "$tree/run.sh" Yarlo >"$work/terminal" 2>&1 &
    pid=$!
    shown=""
    port=""
    for _ in $(seq 3000); do
        [ -z "$shown" ] && grep -q "^Display:" "$work/terminal" && shown="$(now)"
        [ -z "$port" ] && (exec 3<>/dev/tcp/127.0.0.1/1235) 2>/dev/null && port="$(now)"
        [ -n "$shown" ] && [ -n "$port" ] && break
        sleep 0.02
    done
    sleep 3
    lines="$(wc -l <"$work/terminal")"
    kill -TERM -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    shown_s+=("$(seconds "${shown:-$start}" "$start")")
    port_s+=("$(seconds "${port:-$start}" "$start")")
    echo "run $run: display line after ${shown_s[-1]} s, JSON port after ${port_s[-1]} s, $lines lines on the terminal"
    rm -rf "$work"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median of $runs: display line after $(median "${shown_s[@]}") s, JSON port after $(median "${port_s[@]}") s"
