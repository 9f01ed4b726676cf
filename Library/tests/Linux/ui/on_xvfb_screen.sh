#!/usr/bin/env bash
# Runs a command on a private Xvfb server whose one screen has the size of an
# instrument's, with Qt's xcb platform: the offscreen platform's screen is
# 800x600, the size of no instrument.
#   on_xvfb_screen.sh <WIDTHxHEIGHT> <command> [arguments...]
# Exits 77 (skipped) where Xvfb is missing.
set -u
size="$1"
shift
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
work="$(mktemp -d)"
Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb ORVANE_UI_SCREEN="$size" "$@"
