# Shared by run.sh and test.sh: install what is missing, configure once, build.
# Sourced, not run.

ORVANE_PACKAGES=(build-essential cmake ninja-build ccache lld pkg-config
    qtbase5-dev libqt5serialport5-dev libsqlite3-dev sqlite3
    python3 python3-crcmod python3-pycryptodome python3-numpy python3-serial srecord fonts-dejavu-core
    xvfb xauth xdotool libssl-dev zlib1g-dev
    qttools5-dev-tools fonts-crosextra-carlito fonts-liberation fonts-liberation2 fonts-noto-core poppler-utils netcat-openbsd tzdata iproute2 util-linux plc-utils-extra can-utils)

orvane_install_missing() {
    local wanted=("${ORVANE_PACKAGES[@]}" "$@") missing=() installed
    # One query for all: a dpkg run per package costs a second at every start.
    installed=" $(dpkg-query -W -f='${Package}:${db:Status-Status} ' "${wanted[@]}" 2>/dev/null || true) "
    for pkg in "${wanted[@]}"; do
        [[ "$installed" == *" $pkg:installed "* ]] || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# orvane_build <build-dir> [extra cmake args...]
# ORVANE_BUILD_TARGET, when set, builds only those targets (a program to run);
# ORVANE_BUILD_JOBS bounds the parallel jobs (default: every core).
orvane_build() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ORVANE_TOP" -B "$dir" -G Ninja "$@"
    fi
    local target=()
    [ -n "${ORVANE_BUILD_TARGET:-}" ] && read -ra target <<<"--target $ORVANE_BUILD_TARGET"
    cmake --build "$dir" --parallel "${ORVANE_BUILD_JOBS:-$(nproc)}" "${target[@]}"
}

# orvane_test_jobs: ctest's slots. Each end-to-end check takes two and mostly
# waits on its simulated instrument's real time, so a machine of few cores
# runs more slots than it has cores; from six cores up, one slot a core.
orvane_test_jobs() {
    local cores
    cores="$(nproc)"
    echo $((cores < 6 ? 6 : cores))
}

# orvane_ui_tests_on_xvfb <build-dir> <WxH>
# The user-interface tests once more on an X server of an instrument's screen
# size (800x480: the console, one meter-test-board model; 1024x600: the field
# and charger testers, the other model), so the screenshots in
# <build-dir>/artefacts/ui-xvfb/<WxH> show what the xcb platform draws beside
# the offscreen ones in artefacts/ui.
orvane_ui_tests_on_xvfb() {
    local dir="$1" size="$2"
    command -v xvfb-run >/dev/null || return 0
    ORVANE_UI_SCREEN="$size" ORVANE_UI_ARTEFACTS="$dir/artefacts/ui-xvfb/$size" ORVANE_TEST_SOURCE_DIR="$ORVANE_TOP" \
        xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
        for exe in "$1"/Library/Library_*_ui_tests "$1"/Library/Library_*_ui_*_tests; do
            for test in $("$exe" --list); do
                QT_QPA_PLATFORM=xcb "$exe" "$test" -silent || exit 1
            done
        done' _ "$dir"
}
