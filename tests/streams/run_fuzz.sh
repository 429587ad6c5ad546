#!/usr/bin/env bash
# Runs the fuzz targets of the container, the lh5 decoder and the INI parser for a
# bounded time each (default 20 s) through scripts/fuzz.sh, which builds them with clang,
# seeds them and reports what they find. Without clang it says so and succeeds.
#   tests/streams/run_fuzz.sh [SECONDS]     env: SENTINEL_FUZZ_BUILD (build folder), JOBS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/scripts/fuzz.sh" "${1:-20}" fuzz_packed_streams fuzz_lh5_decoder fuzz_ini_file
