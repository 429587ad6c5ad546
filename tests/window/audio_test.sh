#!/usr/bin/env bash
# Runs the game in a window with SDL's disk audio driver until the first-profile screen
# has started its music, and checks that the mixer's real output is audible.
set -u
. "$(dirname "$0")/window_run.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/game-audio.raw"
rm -f "$SDL_DISKAUDIOFILE"
if ! "$game" --fast --frames 1100 --seed 5 --save-dir "$saves" --dump "$out/audio-frame1099.txt@1099"; then
  echo "the game failed"
  exit 1
fi
grep -q '^command 70 ' "$out/audio-frame1099.txt" || { echo "the first-profile screen was not reached"; exit 1; }
python3 - "$SDL_DISKAUDIOFILE" <<'PY'
import array, sys
data = open(sys.argv[1], 'rb').read()
samples = array.array('h')
samples.frombytes(data[: len(data) // 2 * 2])
assert len(samples) > 44100, 'the mixer wrote almost nothing'
peak = max((abs(s) for s in samples), default=0)
print('audio output: %d samples, peak %d' % (len(samples), peak))
assert peak > 3000, 'the game made no audible sound'
PY
