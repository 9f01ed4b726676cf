#!/usr/bin/env bash
# The four programs idle on their simulated instruments side by side for
# MINUTES (default 10), beside stress-ng keeping every core busy: green only
# when none raised a message box or logged a device fault.
#   scripts/idle-under-load.sh [MINUTES] [PROGRAM...]
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

minutes="${1:-10}"
[ $# -gt 0 ] && shift
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(Kevaru Dromil Pazzik Yarlo)
build_dir="${ORVANE_BUILD_DIR:-$ORVANE_TOP/build}"
orvane_install_missing stress-ng
orvane_build "$build_dir"

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

# Debian's own interpreter, which has the packages installed above.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
pids=()
for program in "${programs[@]}"; do
    "$python" "$ORVANE_TOP/scripts/idle_watch.py" "$program" "$minutes" "$build_dir" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$status" -eq 0 ] && echo "green: ${programs[*]} idle $minutes min beside stress-ng --cpu $(nproc)" \
    || echo "red: see the boxes and log lines above"
exit "$status"
