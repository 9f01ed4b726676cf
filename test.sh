#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh                 all tests
#   ./test.sh -R Json         extra arguments go to ctest
#   ./test.sh --sanitize ...  the same under AddressSanitizer and UBSan (build-sanitize/)
set -euo pipefail
ORVANE_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ORVANE_TOP/scripts/common.sh"

build_dir="$ORVANE_TOP/build"
# The benchmarks are built (not run) so that they keep compiling as the code moves.
cmake_args=(-DORVANE_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build_dir="$ORVANE_TOP/build-sanitize"
    cmake_args=(-DORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

orvane_install_missing
orvane_build "$build_dir" "${cmake_args[@]}"
cd "$build_dir"
ctest --output-on-failure --parallel "$(orvane_test_jobs)" "$@"
if [ $# -eq 0 ] && [ "$build_dir" = "$ORVANE_TOP/build" ]; then
    orvane_ui_tests_on_xvfb "$build_dir" 800x480
    orvane_ui_tests_on_xvfb "$build_dir" 1024x600
fi
