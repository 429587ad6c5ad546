# Shared set-up of the window tests, sourced with the game's path and an output folder:
# skips without an X display, gives the run a fresh save folder ($saves) removed on exit,
# and lets SDL reach the real display instead of the tests' dummy driver.
game=$1
out=$2
if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: skipped"
  exit 77
fi
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
unset SDL_VIDEODRIVER
# In the sanitizer build a window run reports a 112-byte leak at X11 start-up that is not
# ours to free; memory errors are still caught, leak checks stay on for headless runs.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
