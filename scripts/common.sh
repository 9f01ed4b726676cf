# Shared by run.sh and test.sh: install what is missing, configure once, build.
# Sourced, not run.

ORVANE_PACKAGES=(build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev libqt5serialport5-dev libsqlite3-dev sqlite3
    python3 python3-crcmod python3-pycryptodome python3-numpy srecord fonts-dejavu-core
    xvfb xauth xdotool libssl-dev zlib1g-dev
    fonts-crosextra-carlito fonts-liberation2 poppler-utils tzdata)

orvane_install_missing() {
    local missing=()
    for pkg in "${ORVANE_PACKAGES[@]}" "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# orvane_build <build-dir> [extra cmake args...]
orvane_build() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ORVANE_TOP" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}

# orvane_ui_tests_on_xvfb <build-dir>
# The user-interface tests once more on an X server of the instrument's screen
# size, so the screenshots in <build-dir>/artefacts/ui-xvfb show what the xcb
# platform draws beside the offscreen ones in artefacts/ui.
orvane_ui_tests_on_xvfb() {
    local dir="$1"
    command -v xvfb-run >/dev/null || return 0
    ORVANE_UI_ARTEFACTS="$dir/artefacts/ui-xvfb" ORVANE_TEST_SOURCE_DIR="$ORVANE_TOP" \
        xvfb-run -a -s "-screen 0 800x600x24" bash -c '
        for exe in "$1"/Library/Library_*ui_*tst_*; do
            case "$exe" in *_autogen) continue ;; esac
            QT_QPA_PLATFORM=xcb "$exe" -silent || exit 1
        done' _ "$dir"
}
