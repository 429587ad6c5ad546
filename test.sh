#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   ./test.sh                 normal build in build/
#   ./test.sh --sanitize      AddressSanitizer + UBSan build in build-sanitize/
#   ./test.sh -R Pattern      extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=build-sanitize
  cmake_args+=(-DSENTINEL_SANITIZE=ON -DSENTINEL_BUILD_BENCH=OFF)
  # Quiet about the suppressions it used: scenario tests read the game's standard error.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
# The data tools run during the build; in the sanitizer build a leak report of a
# short-lived tool must not stop it (the tests below run with leak checks on).
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" --parallel "$(nproc)"
# Tests that open a real window find a display through Xvfb; the rest run on SDL's dummy drivers.
cd "$build_dir"
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure --parallel "$(nproc)" "$@"
