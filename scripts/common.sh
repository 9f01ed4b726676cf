# Shared by run.sh and test.sh: install what is missing, configure once, build.
# Sourced, not run.

ORVANE_PACKAGES=(build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev libqt5serialport5-dev libsqlite3-dev sqlite3
    python3 python3-crcmod python3-pycryptodome srecord fonts-dejavu-core)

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
