#!/usr/bin/env bash
# Runs the fuzz targets of the container, the lh5 decoder and the INI parser for a
# bounded time each (default 20 s), in a clang build of their own. Without clang it
# says so and succeeds. A crash, leak or failed check makes the script fail and leaves
# the input in the work folder.
#   tests/streams/run_fuzz.sh [SECONDS]     env: SENTINEL_FUZZ_BUILD (build folder), JOBS
set -euo pipefail

seconds=${1:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${SENTINEL_FUZZ_BUILD:-$root/build-fuzz}
jobs=${JOBS:-8}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "run_fuzz: clang not found, fuzzing skipped"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-fuzz.XXXXXX")
echo "run_fuzz: work folder $work"

if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DSENTINEL_BUILD_FUZZ=ON \
         -DSENTINEL_BUILD_TESTS=OFF -DSENTINEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" -j"$jobs" --target fuzz_packed_streams fuzz_lh5_decoder fuzz_ini_file kspack; } \
     >"$work/build.log" 2>&1; then
  echo "run_fuzz: building the fuzz targets failed"
  tail -n 40 "$work/build.log"
  exit 1
fi

kspack=$build/tools/kspack
[ -d "$kspack" ] && kspack=$kspack/kspack
for target in fuzz_packed_streams fuzz_lh5_decoder fuzz_ini_file; do
  mkdir -p "$work/$target"
done

# Seeds: real containers in every marker combination, a raw lh5 stream, the shipped text.
ini=$root/assets/config/config.ini
"$kspack" create "$work/enc.dat" --no-compress --encrypt config.ini="$ini"
"$kspack" create "$work/both.dat" --compress --encrypt config.ini="$ini"
"$kspack" create "$work/plain.dat" --no-compress --no-encrypt config.ini="$ini"
"$kspack" create "$work/lh5.dat" --compress --no-encrypt config.ini="$ini"
{ printf '\004'; cat "$work/enc.dat"; } > "$work/fuzz_packed_streams/enciphered"
{ printf '\004'; cat "$work/both.dat"; } > "$work/fuzz_packed_streams/both"
{ printf '\000'; tail -c +3 "$work/plain.dat"; } > "$work/fuzz_packed_streams/plain-body"
{ printf '\001'; tail -c +3 "$work/plain.dat"; } > "$work/fuzz_packed_streams/body-behind-cipher"
{ printf '\002'; tail -c +3 "$work/lh5.dat"; } > "$work/fuzz_packed_streams/compressed"
{ head -c 5 "$work/lh5.dat" | tail -c 3; tail -c +7 "$work/lh5.dat"; } > "$work/fuzz_lh5_decoder/config"
cp "$ini" "$work/fuzz_ini_file/config.ini"

status=0
for target in fuzz_packed_streams fuzz_lh5_decoder fuzz_ini_file; do
  echo "run_fuzz: $target for ${seconds}s"
  if ! "$build/fuzz/$target" "$work/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$work/$target-" -print_final_stats=1 >"$work/$target.log" 2>&1; then
    echo "run_fuzz: $target FAILED, see $work/$target.log"
    tail -n 40 "$work/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$work/$target.log" | sed "s/^/run_fuzz: $target /"
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
