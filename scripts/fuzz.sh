#!/usr/bin/env bash
# Builds every libFuzzer target with clang in a build folder of its own and runs each for
# a bounded time (default 15 s) from its seed corpus. Seeds come from the seeds.sh helper
# of each fuzz/ folder that has one and from the corpus kept in fuzz/<folder>/corpus/. Without clang it says so and succeeds. A crash, leak,
# timeout or failed check makes the script fail, printing the log and keeping the input
# in the work folder.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     no TARGET: every fuzz_* target
#   env: SENTINEL_FUZZ_BUILD (build folder, default build-fuzz), JOBS (default 4)
set -euo pipefail

seconds=${1:-15}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SENTINEL_FUZZ_BUILD:-$root/build-fuzz}
export JOBS=${JOBS:-4}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang not found, fuzzing skipped"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-fuzz.XXXXXX")
echo "fuzz: work folder $work"

if ! CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DSENTINEL_BUILD_FUZZ=ON \
       -DSENTINEL_BUILD_TESTS=OFF -DSENTINEL_BUILD_BENCH=OFF -DSENTINEL_SANITIZE=OFF \
       -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1; then
  echo "fuzz: configuring $build failed"
  tail -n 40 "$work/configure.log"
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # Makefiles list "... name", Ninja "name: phony".
  mapfile -t targets < <(cmake --build "$build" --target help |
    sed -nE 's/^(\.\.\. )?(fuzz_[A-Za-z0-9_]+)(:.*)?$/\2/p' | sort -u)
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets found"
  exit 1
fi

if ! cmake --build "$build" -j"$JOBS" --target "${targets[@]}" >"$work/build.log" 2>&1; then
  echo "fuzz: building the fuzz targets failed"
  tail -n 40 "$work/build.log"
  exit 1
fi

for helper in "$root"/fuzz/*/seeds.sh; do
  [ -e "$helper" ] || continue
  if ! bash "$helper" "$build" "$work" >>"$work/seeds.log" 2>&1; then
    echo "fuzz: seed helper ${helper#"$root"/} failed"
    tail -n 40 "$work/seeds.log"
    exit 1
  fi
done

# The kept corpus of each target (fuzz/<folder>/corpus/<target>/, minimised from long
# runs) starts the short runs where the long ones ended.
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  for kept in "$root"/fuzz/*/corpus/"$target"; do
    [ -d "$kept" ] && cp "$kept"/* "$work/$target"/ 2>/dev/null || true
  done
done

status=0
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  echo "fuzz: $target for ${seconds}s ($(find "$work/$target" -type f | wc -l) seeds)"
  if ! "$build/fuzz/$target" "$work/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$work/$target-" -print_final_stats=1 >"$work/$target.log" 2>&1; then
    echo "fuzz: $target FAILED, see $work/$target.log"
    tail -n 60 "$work/$target.log"
    status=1
  else
    grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.log" | tail -n 1 | sed "s/^/fuzz: $target /"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
      "$work/$target.log" | sed "s/^/fuzz: $target /"
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
