#!/usr/bin/env bash
# Seeds of the sample loader: the sound tests' Ogg Vorbis tone and short WAV records in
# the layouts SDL_mixer reads (8-bit and 16-bit PCM, mono and stereo, 32-bit float).
#   fuzz/sound/seeds.sh BUILD OUT     writes OUT/fuzz_sound_sample/
set -euo pipefail
out=$2/fuzz_sound_sample
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
cp "$root/tests/sound/fixtures/tone.ogg" "$out/tone.ogg"
python3 - "$out" <<'PY'
import math, struct, sys
out = sys.argv[1]

def wav(name, fmt, channels, bits, rate, frames):
    width = bits // 8
    samples = []
    for i in range(frames):
        v = math.sin(2 * math.pi * 440 * i / rate)
        for _ in range(channels):
            if fmt == 3:
                samples.append(struct.pack('<f', 0.5 * v))
            elif bits == 8:
                samples.append(struct.pack('<B', 128 + int(100 * v)))
            else:
                samples.append(struct.pack('<h', int(12000 * v)))
    data = b''.join(samples)
    body = struct.pack('<HHIIHH', fmt, channels, rate, rate * channels * width, channels * width, bits)
    riff = b'WAVE' + b'fmt ' + struct.pack('<I', len(body)) + body + b'data' + struct.pack('<I', len(data)) + data
    with open(f'{out}/{name}.wav', 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(riff)) + riff)

wav('mono16', 1, 1, 16, 22050, 200)
wav('stereo8', 1, 2, 8, 11025, 150)
wav('float32', 3, 1, 32, 44100, 100)
PY
