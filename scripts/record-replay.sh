#!/usr/bin/env bash
# Records the replay of one or more steps: the autoplayer plays the step (headless, fixed
# seed) and --record keeps its input; the script is then replayed with plain --script to
# take the final state hash, and tests/replays/stepNN.replay is written. A step the
# autoplayer does not win keeps its old replay and makes the script fail.
#   scripts/record-replay.sh N [N...]        env: BUILD (default build), SEED (default 1)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
seed=${SEED:-1}
game=$build/game/sentinel
[ -x "$game" ] || { echo "record-replay: $game not built" >&2; exit 2; }
[ $# -gt 0 ] || { echo "usage: scripts/record-replay.sh STEP..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for step in "$@"; do
  if ! [[ $step =~ ^[0-9]+$ ]] || [ "$step" -lt 1 ] || [ "$step" -gt 98 ]; then
    echo "record-replay: '$step' is not a step from 1 to 98" >&2
    status=1
    continue
  fi
  name=$(printf 'step%02d' "$step")
  out=$work/$name.out
  "$game" --headless --fast --seed "$seed" --step "$step" --autoplay --record "$work/$name.script" >"$out" 2>"$work/$name.err" || true
  line=$(grep '^autoplay: ' "$out" | tail -1 || true)
  if ! [[ $line =~ ^autoplay:\ step\ [0-9]+\ won\ win-frame\ ([0-9]+)\ last-frame\ ([0-9]+) ]]; then
    echo "record-replay: step $step not won: ${line:-the autoplayer said nothing}" >&2
    status=1
    continue
  fi
  win=${BASH_REMATCH[1]}
  last=${BASH_REMATCH[2]}
  "$game" --headless --fast --seed "$seed" --step "$step" --script "$work/$name.script" --frames "$last" \
    --dump "$work/win.txt@$win" --dump "$work/last.txt@$last" >/dev/null 2>"$work/$name.replay.err"
  if ! grep -q '^command 82 ' "$work/win.txt"; then
    echo "record-replay: step $step: the plain replay does not reach the won level at frame $win" >&2
    status=1
    continue
  fi
  hash=$(awk '$1 == "hash" { print $2 }' "$work/last.txt")
  {
    echo "# The autoplayer's win of step $step, replayed by tests/replays; re-record with"
    echo "# scripts/record-replay.sh $step after the level changes."
    echo "step $step"
    echo "seed $seed"
    echo "win-frame $win"
    echo "last-frame $last"
    echo "hash $hash"
    grep -v '^#' "$work/$name.script"
  } >"$root/tests/replays/$name.replay"
  echo "record-replay: step $step won at frame $win, replay ends at $last, hash $hash"
done
exit $status
