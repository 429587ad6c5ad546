#!/usr/bin/env bash
# Full screen in a real window: F11 and Alt+Enter switch it on and off, the saved setting
# follows, no other program is ever kept from the pointer, the next start comes back in
# full screen, and a size and place the window was given return on the start after.
# (Xvfb has no window manager to honour a full-screen request, so the game's own account
# of its window is checked there, not the X window's size.)
set -u
. "$(dirname "$0")/window_run.sh"
here=$(dirname "$0")
title="Sentinel of Marisol"
xwin() { python3 "$here/xwindow.py" "$@"; }
screen=$(xdpyinfo | awk '/dimensions:/ {print $2; exit}')
screen_w=${screen%x*}
screen_h=${screen#*x}
fail() { echo "$*"; exit 1; }
# Waits for a dump the running game writes, so the test acts at a known frame.
wait_for() {
  local i
  for i in $(seq 600); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "the game never wrote $1"
}
# The display line of a dump: "display fullscreen F setting S window W H drawable W H panel L T W H place L T W H M".
display_of() { grep '^display ' "$1" || fail "$1 has no display line"; }
expect_display() {  # dump, then the words expected from the start of the display line
  local line
  line=$(display_of "$1")
  shift
  case "$line" in
    "display $*"*) ;;
    *) fail "expected 'display $*', got '$line'" ;;
  esac
}

# Run 1: a first start is a window of 800 x 600 (the test screen is too small for more);
# F11 covers the screen, Alt+Enter gives the window back, F11 again and the run ends so.
cat >"$out/fullscreen-1.script" <<'S'
20 key F11
90 keydown Left Alt
90 key Return
91 keyup Left Alt
130 key F11
S
rm -f "$out"/fs[123]-*.txt
"$game" --frames 150 --seed 3 --save-dir "$saves" --script "$out/fullscreen-1.script" \
  --dump "$out/fs1-10.txt@10" --dump "$out/fs1-60.txt@60" --dump "$out/fs1-120.txt@120" &
pid=$!
xwin wait "$title" 60 || fail "the game's window did not appear"
# Another program tries to take the pointer all through the run, full screen or not.
held=0
while kill -0 $pid 2>/dev/null; do
  xwin pointer-free || held=$((held + 1))
  sleep 0.2
done
wait $pid || fail "run 1 ended with status $?"
expect_display "$out/fs1-10.txt" "fullscreen 0 setting 0 window 800 600 drawable 800 600 panel 0 0 800 600"
expect_display "$out/fs1-60.txt" "fullscreen 1 setting 1 window $screen_w $screen_h"
expect_display "$out/fs1-120.txt" "fullscreen 0 setting 0 window 800 600 drawable 800 600 panel 0 0 800 600"
[ $held -eq 0 ] || fail "$held times another program could not take the pointer from the game"
[ "$(xdpyinfo | awk '/dimensions:/ {print $2; exit}')" = "$screen" ] || fail "the screen's size changed"

# Run 2: the saved setting brings full screen back; Alt+Enter leaves it for the window
# of before, which is then given another size and place, as a window manager would.
cat >"$out/fullscreen-2.script" <<'S'
10 keydown Right Alt
10 key Keypad Enter
11 keyup Right Alt
S
"$game" --frames 120 --seed 3 --save-dir "$saves" --script "$out/fullscreen-2.script" \
  --dump "$out/fs2-5.txt@5" --dump "$out/fs2-30.txt@30" --dump "$out/fs2-110.txt@110" &
pid=$!
wait_for "$out/fs2-30.txt"
xwin resize "$title" 30 20 960 720 || fail "cannot resize the window"
wait $pid || fail "run 2 ended with status $?"
expect_display "$out/fs2-5.txt" "fullscreen 1 setting 1"
expect_display "$out/fs2-30.txt" "fullscreen 0 setting 0 window 800 600"
expect_display "$out/fs2-110.txt" "fullscreen 0 setting 0 window 960 720 drawable 960 720 panel 0 0 960 720 place 30 20 960 720 0"

# Run 3: the window opens where and as large as it was left.
"$game" --frames 60 --seed 3 --save-dir "$saves" --dump "$out/fs3-5.txt@5" &
pid=$!
wait_for "$out/fs3-5.txt"
placed=$(xwin geometry "$title")
wait $pid || fail "run 3 ended with status $?"
expect_display "$out/fs3-5.txt" "fullscreen 0 setting 0 window 960 720 drawable 960 720 panel 0 0 960 720 place 30 20 960 720 0"
[ "$placed" = "30 20 960 720" ] || fail "the window opened at '$placed', not where it was left"
echo "full screen follows F11 and Alt+Enter; the window's place is remembered"
