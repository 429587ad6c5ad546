#!/usr/bin/env bash
# Seeds of the script reader and the flags: the input of a recorded replay, a script with
# every action, and argument lists (NUL between arguments) that use every flag.
#   fuzz/input/seeds.sh BUILD OUT     writes OUT/fuzz_script/ and OUT/fuzz_run_options/
set -euo pipefail
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out/fuzz_script" "$out/fuzz_run_options"

# A replay file is its header, then the script.
grep -E '^[0-9]' "$root/tests/replays/step01.replay" | head -n 200 > "$out/fuzz_script/replay"
cat > "$out/fuzz_script/every-action" <<'SCRIPT'
# every action once
10 move 400 300
12 click 5 6
20 key Return
30 text Velmor der Zweite
31 keydown Left Ctrl
40 keyup Left Ctrl
41 down
42 up
SCRIPT

args() { printf '%s\0' "$@" | head -c -1; }
args --headless --fast --frames 120 --seed 7 --screenshot a@b.png@100 --dump st.txt@5 \
  > "$out/fuzz_run_options/headless"
args --step 12 --on-foot --autoplay --record out.txt --save-dir s --data-dir d > "$out/fuzz_run_options/step"
args --script in.txt --paint-every-frame --mounted --step 98 --help --version > "$out/fuzz_run_options/script"
