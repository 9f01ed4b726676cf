# What the screenshot scripts of the programs share: keys and pictures timed
# by what the screen shows, not by the clock, so that a loaded machine only
# makes them slower. Sourced; the caller sets $grab (the screen_grab tool)
# and $work (its scratch folder), and DISPLAY, and starts Xvfb with
# "-fbdir $work": whether the screen changed is read from the memory image
# of its frame buffer, which costs no X client and no picture.

settle_timeout=${settle_timeout:-30}
# Live values may keep a screen from ever standing still: so long at most.
still_timeout=${still_timeout:-2}
# The reader of pictures is the field tester's checks' own.
screens_python="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../Kevaru/tests/screens" && pwd)"

# settled_grab FILE: a picture once two frames in a row agree (the program
# has drawn what it was asked for). A screen of live values that never
# stands still is pictured as it is after still_timeout.
frame() { cp "$work/Xvfb_screen0" "$1"; }

settled_grab() {
    local file="$1" a="$work/settle-a.fb" b="$work/settle-b.fb" deadline=$((SECONDS + still_timeout))
    frame "$a" || return 1
    while :; do
        sleep 0.05  # the polling pace
        frame "$b" || return 1
        cmp -s "$a" "$b" && break
        [ "$SECONDS" -ge "$deadline" ] && break
        mv "$b" "$a"
    done
    # Renamed into place: checks running beside this one share the folder.
    "$grab" "$file.$$" 2>/dev/null && mv "$file.$$" "$file"
}

# changed_since BEFORE [WHAT]: waits until the screen differs from the frame
# BEFORE (taken with `frame BEFORE`). A key that changes nothing on the
# screen says so after the time-out and goes on.
changed_since() {
    local before="$1" what="${2:-}" now="$work/settle-now.fb" deadline=$((SECONDS + settle_timeout))
    while :; do
        frame "$now" || return 1
        cmp -s "$before" "$now" || break
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "note: the screen did not change within ${settle_timeout} s of $what"
            break
        fi
        sleep 0.05
    done
}

# screen_holds COLOUR MIN: the screen shows at least MIN pixels of the
# colour (r,g,b), counted by the Python reader of the end-to-end checks.
screen_holds() {
    local now="$work/settle-colour.png"
    "$grab" "$now" 2>/dev/null || return 1
    PYTHONPATH="$screens_python" python3 - "$now" "$1" "$2" <<'PY'
import sys
from kevaru_unit import read_png
colour = tuple(int(c) for c in sys.argv[2].split(","))
rows = read_png(sys.argv[1])[2]
sys.exit(0 if sum(row.count(colour) for row in rows) >= int(sys.argv[3]) else 1)
PY
}

# wait_screen WHAT COMMAND...: runs COMMAND until it succeeds; fails the
# script clearly after the time-out.
wait_screen() {
    local what="$1" deadline=$((SECONDS + settle_timeout))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "FAIL: timed out waiting for $what"
            exit 1
        fi
        sleep 0.1
    done
}
