#!/bin/sh
# Headless pictures of the running game, the way a player sees the steps: a walking
# level of every continent at its start and after a ride to the right, bonus levels and
# catapult stages. Not part of the game: look at them after a change to the levels.
#   levelshots.sh SENTINEL OUT_DIR [STEP ...]
set -eu
game=$1
out=$2
shift 2
steps=${*:-"1 8 15 22 29 36 43 57 64 71 78 85 92 98 7 28 56 84 2 30 55 97"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Go on the ready dialog, OK on a hint, then jumps ahead and up to the right every
# second, so the ride gets over the gaps.
{
  echo "700 move 400 400"
  echo "705 click 400 400"
  echo "800 click 400 400"
  frame=900
  while [ $frame -le 2100 ]; do
    echo "$frame move 640 240"
    echo "$((frame + 2)) click 640 240"
    frame=$((frame + 30))
  done
} > "$work/ride.txt"
for step in $steps; do
  "$game" --headless --fast --seed 1 --frames 2101 --step "$step" --script "$work/ride.txt" \
    --save-dir "$work/save-$step" \
    --screenshot "$out/step$step-start.png@880" \
    --screenshot "$out/step$step-ride.png@1500" \
    --screenshot "$out/step$step-far.png@2100" 2> "$work/err"
  if [ -s "$work/err" ]; then
    echo "levelshots: step $step:" >&2
    cat "$work/err" >&2
    exit 1
  fi
done
