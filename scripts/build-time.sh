#!/usr/bin/env bash
# Reports what a clean build and test run costs, for a fresh clone with the
# compiler cache off: CPU time (user + system) and wall time of configuring,
# building and ctest, then of ./test.sh on the built tree (ctest once more and
# the Xvfb rerun of the user-interface tests). A cold ./test.sh costs
# configure + build + test.sh.
#
#   scripts/build-time.sh                    the checked-out commit (HEAD)
#   scripts/build-time.sh --ref main         another commit of this repository
#   scripts/build-time.sh --jobs 2 --cpus 0,1   as on a 2-core machine
#   scripts/build-time.sh --keep             keep the scratch clone afterwards
#
# CPU time counts the work whatever the machine's load; wall time depends on
# the load, so the load average is printed beside it. The shared compiler cache
# is neither used nor touched (CCACHE_DISABLE=1).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ref=HEAD
jobs="$(nproc)"
cpus=""
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
    --ref) ref="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--ref REF] [--jobs N] [--cpus LIST] [--keep]" >&2; exit 2 ;;
    esac
done

commit="$(git -C "$top" rev-parse --verify "$ref^{commit}")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/orvane-build-time.XXXXXX")"
cleanup() { [ "$keep" = 1 ] && echo "kept: $scratch" || rm -rf "$scratch"; }
trap cleanup EXIT

git clone -q --no-checkout "$top" "$scratch/src"
git -C "$scratch/src" checkout -q "$commit"
export CCACHE_DISABLE=1
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

results=()
# timed <label> <command...>: runs the command and records its CPU and wall time.
timed() {
    local label="$1"
    shift
    local load times status=0
    load="$(cut -d' ' -f1 /proc/loadavg)"
    times="$scratch/$label.times"
    # The shell's own clock: user and system time include every waited-for child.
    { TIMEFORMAT='%3R %3U %3S'; time "${pin[@]}" "$@" >"$scratch/$label.log" 2>&1 || status=$?; } 2>"$times"
    local wall user sys cpu
    read -r wall user sys <"$times"
    cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')"
    results+=("$(printf '%-10s cpu %8s s (user %8s, sys %7s)   wall %8s s   load at start %s' \
        "$label" "$cpu" "$user" "$sys" "$wall" "$load")")
    if [ "$status" != 0 ]; then
        results+=("           FAILED with status $status: $scratch/$label.log")
        keep=1
    fi
}

build="$scratch/src/build"
timed configure cmake -S "$scratch/src" -B "$build" -G Ninja
timed build cmake --build "$build" --parallel "$jobs"
timed ctest ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
# The rest of a cold ./test.sh on the built tree: the package check, a build
# with nothing to do, ctest again and the Xvfb rerun of the user-interface tests.
timed test.sh "$scratch/src/test.sh"

echo "commit $(git -C "$top" log -1 --format='%h %s' "$commit")"
echo "jobs $jobs${cpus:+, cpus $cpus}, $(nproc) cores, $(date '+%F %T')"
printf '%s\n' "${results[@]}"
