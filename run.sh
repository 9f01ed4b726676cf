#!/usr/bin/env bash
# Installs what is missing, builds and starts a program on simulated hardware.
#   ./run.sh Yarlo [arguments...]   the CT and burden console ("-sim", its own scratch root)
# The scratch root is kept between runs: ORVANE_SIM_ROOT names another one.
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

program="${1:-}"
[ $# -gt 0 ] && shift
case "$program" in
Yarlo) ;;
*)
    echo "usage: ./run.sh Yarlo [arguments...]" >&2
    exit 2
    ;;
esac

root="${ORVANE_SIM_ROOT:-$ORVANE_TOP/sim-root/$program}"
mkdir -p "$root"
root="$(cd "$root" && pwd)"
echo "Scratch root: $root (kept between runs; remove it to start afresh)"
echo "Logs:         $root/home/root/Yarlo/logs/"

orvane_install_missing
orvane_build "$ORVANE_TOP/build"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: starting the console on a virtual 800x480 screen (Xvfb)"
    exec xvfb-run -a -s "-screen 0 800x480x24" "$0" "$program" "$@"
fi

# The instrument serves its pages on port 80, which needs root on a PC: unless
# the arguments name a port, the simulated console takes a free high one.
http_args=()
if [[ " $* " != *" --http-port "* ]]; then
    http_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    http_args=(--http-port "$http_port")
fi
echo "JSON commands: TCP port 1235 on all addresses (e.g. 127.0.0.1:1235)"
echo "HTTP pages:    TCP port ${http_port:-given by --http-port} (http://127.0.0.1:${http_port:-PORT}/), while the preference \"enableHttpServer\" is on (F4 on the diagnostics page)"
echo "Display:       $DISPLAY"
exec "$ORVANE_TOP/build/$program/$program" -sim --root "$root" "${http_args[@]}" "$@"
