#!/usr/bin/env bash
# The end-to-end checks of every program on a loaded machine: stress-ng keeps
# twice as many CPU workers as there are cores busy beside them, RUNS times
# in a row (default 10). Stops at the first red run and names it; a skipped
# check counts as red, since a skip proves nothing.
#   scripts/e2e-under-load.sh [RUNS]
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

runs="${1:-10}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [RUNS]" >&2
    exit 2
fi
build_dir="${ORVANE_BUILD_DIR:-$ORVANE_TOP/build}"
orvane_install_missing stress-ng
orvane_build "$build_dir"

workers=$((2 * $(nproc)))
stress-ng --cpu "$workers" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

cd "$build_dir"
log="$(mktemp)"
for run in $(seq 1 "$runs"); do
    echo "=== run $run of $runs beside stress-ng --cpu $workers"
    status=0
    # pipefail: the pipeline fails with ctest.
    ctest --output-on-failure --no-tests=error --parallel "$(nproc)" -R "endToEnd|screens|run/" 2>&1 \
        | tee "$log" || status=1
    if grep -q "\*\*\*Skipped\|Not Run" "$log"; then
        echo "run $run of $runs skipped checks (see the reasons above)"
        status=1
    fi
    if [ "$status" -ne 0 ]; then
        rm -f "$log"
        echo "red: run $run of $runs under load"
        exit 1
    fi
done
rm -f "$log"
echo "green: $runs runs in a row under load"
