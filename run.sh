#!/usr/bin/env bash
# Installs what is missing, builds and starts a program on simulated hardware.
#   ./run.sh Yarlo [arguments...]    the CT and burden console ("-sim", its own scratch root)
#   ./run.sh Kevaru [arguments...]   the field tester (its own scratch root, seeded as a
#                                    calibrated unit with a station of the scenario's meter)
# The scratch root is kept between runs: ORVANE_SIM_ROOT names another one.
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

program="${1:-}"
[ $# -gt 0 ] && shift
case "$program" in
Yarlo)
    screen="800x480"
    program_args=(-sim)
    notes=()
    ;;
Kevaru)
    screen="1024x600"
    program_args=(--simulate --seed)
    notes=("Station:       home/root/Kevaru/simStation.json under the root (\"set\" \"station\" over JSON)")
    ;;
*)
    echo "usage: ./run.sh Yarlo|Kevaru [arguments...]" >&2
    exit 2
    ;;
esac

root="${ORVANE_SIM_ROOT:-$ORVANE_TOP/sim-root/$program}"
mkdir -p "$root"
root="$(cd "$root" && pwd)"
echo "Scratch root: $root (kept between runs; remove it to start afresh)"
echo "Logs:         $root/home/root/$program/logs/"

orvane_install_missing
ORVANE_BUILD_TARGET="$program" orvane_build "$ORVANE_TOP/build"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: starting $program on a virtual ${screen} screen (Xvfb)"
    exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$program" "$@"
fi

echo "JSON commands: TCP port 1235 on all addresses (e.g. 127.0.0.1:1235)"
if [ "$program" = Yarlo ]; then
    # The instrument serves its pages on port 80, which needs root on a PC:
    # unless the arguments name a port, the simulated console takes a free high one.
    if [[ " $* " != *" --http-port "* ]]; then
        http_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
        program_args+=(--http-port "$http_port")
    fi
    notes+=("HTTP pages:    TCP port ${http_port:-given by --http-port} (http://127.0.0.1:${http_port:-PORT}/), while the preference \"enableHttpServer\" is on (F4 on the diagnostics page)")
fi
for note in "${notes[@]}"; do
    echo "$note"
done
echo "Display:       $DISPLAY"
exec "$ORVANE_TOP/build/$program/$program" "${program_args[@]}" --root "$root" "$@"
