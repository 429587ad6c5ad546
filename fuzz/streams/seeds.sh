#!/usr/bin/env bash
# Seeds of the container, lh5 decoder and INI parser targets: real containers in every
# marker combination, a raw lh5 stream and the shipped configuration text.
#   fuzz/streams/seeds.sh BUILD OUT     writes OUT/<target>/; builds kspack in BUILD
set -euo pipefail
build=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$build" -j"${JOBS:-4}" --target kspack >/dev/null

kspack=$build/tools/kspack
[ -d "$kspack" ] && kspack=$kspack/kspack
mkdir -p "$out/fuzz_packed_streams" "$out/fuzz_lh5_decoder" "$out/fuzz_ini_file"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-seeds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

ini=$root/assets/config/config.ini
"$kspack" create "$tmp/enc.dat" --no-compress --encrypt config.ini="$ini"
"$kspack" create "$tmp/both.dat" --compress --encrypt config.ini="$ini"
"$kspack" create "$tmp/plain.dat" --no-compress --no-encrypt config.ini="$ini"
"$kspack" create "$tmp/lh5.dat" --compress --no-encrypt config.ini="$ini"
# The packed-streams target's first byte picks its markers.
{ printf '\004'; cat "$tmp/enc.dat"; } > "$out/fuzz_packed_streams/enciphered"
{ printf '\004'; cat "$tmp/both.dat"; } > "$out/fuzz_packed_streams/both"
{ printf '\000'; tail -c +3 "$tmp/plain.dat"; } > "$out/fuzz_packed_streams/plain-body"
{ printf '\001'; tail -c +3 "$tmp/plain.dat"; } > "$out/fuzz_packed_streams/body-behind-cipher"
{ printf '\002'; tail -c +3 "$tmp/lh5.dat"; } > "$out/fuzz_packed_streams/compressed"
{ head -c 4 "$tmp/lh5.dat" | tail -c 2; tail -c +7 "$tmp/lh5.dat"; } > "$out/fuzz_lh5_decoder/config"
cp "$ini" "$out/fuzz_ini_file/config.ini"
