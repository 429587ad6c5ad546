#!/usr/bin/env bash
# Seeds of the configuration reader: the shipped config.ini as text (first byte even: the
# target packs it) and as a whole container made by kspack (first byte odd).
#   fuzz/config/seeds.sh BUILD OUT     writes OUT/fuzz_config/; builds kspack in BUILD
set -euo pipefail
build=$1
out=$2/fuzz_config
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$build" -j"${JOBS:-4}" --target kspack >/dev/null
kspack=$build/tools/kspack
[ -d "$kspack" ] && kspack=$kspack/kspack
mkdir -p "$out"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-seeds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
ini=$root/assets/config/config.ini
{ printf '\000'; cat "$ini"; } > "$out/text"
"$kspack" create "$tmp/config.dat" --compress --encrypt config.ini="$ini"
{ printf '\001'; cat "$tmp/config.dat"; } > "$out/container"
