#!/usr/bin/env bash
# Runs the game for 90 frames in a window and checks that it drew an 800 x 600 picture
# and ended normally.
set -u
. "$(dirname "$0")/window_run.sh"
"$game" --frames 90 --seed 3 --save-dir "$saves" --screenshot "$out/window-frame80.png@80" \
  --dump "$out/window-frame80.txt@80"
status=$?
if [ $status -ne 0 ]; then
  echo "the game ended with status $status"
  exit 1
fi
python3 - "$out/window-frame80.png" <<'PY' || exit 1
import struct, sys
with open(sys.argv[1], 'rb') as f:
    head = f.read(24)
assert head[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', head[16:24])
assert (w, h) == (800, 600), (w, h)
PY
grep -q '^frame 80$' "$out/window-frame80.txt" || { echo "dump lacks its frame"; exit 1; }
echo "window run drew frame 80"
