#!/usr/bin/env bash
# Installs the built game into a fresh prefix and checks the installed copy.
#   install_test.sh BUILD_DIR WORK_DIR run|desktop|metainfo
# run:      the installed game starts headless from another folder and exits cleanly
# desktop:  the desktop entry passes desktop-file-validate
# metainfo: the AppStream metainfo passes appstreamcli validate --no-net
# Exits 77 (skipped) when the validator a check needs is missing.
set -euo pipefail

build_dir=$1
work_dir=$2
check=$3
app_id=io.github.sentinel_of_marisol.Sentinel

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "skipped: $1 is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
}
case $check in
  desktop) need desktop-file-validate ;;
  metainfo) need appstreamcli ;;
  run) ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac

mkdir -p "$work_dir"
tmp=$(mktemp -d "$work_dir/$check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -s "$prefix/$1" ] || fail "not installed: $1"; }

case $check in
  run)
    expect_file bin/sentinel
    for f in images.ksdb fx.ksdb music.ksdb config.dat; do
      expect_file "share/sentinel-of-marisol/$f"
    done
    [ ! -e "$prefix/bin/data" ] || fail "a data folder was installed beside the executable"
    for size in 16 32 48 64 128 256 512; do
      icon=share/icons/hicolor/${size}x${size}/apps/$app_id.png
      expect_file "$icon"
      # The PNG header's width and height: the icon is really drawn at its folder's size.
      dims=$(od -An -tu1 -j16 -N8 "$prefix/$icon" | tr -s ' ')
      [ "$dims" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "$icon is not ${size}x${size} (header bytes:$dims)"
    done
    expect_file "share/icons/hicolor/scalable/apps/$app_id.svg"
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is no SVG"
    if command -v help2man >/dev/null 2>&1; then
      expect_file share/man/man6/sentinel.6
      grep -qF -- '\-\-data\-dir' "$prefix/share/man/man6/sentinel.6" || fail "the manual page lacks the options"
    fi
    # From another folder, with the prefix's own data found through bin/../share.
    mkdir -p "$tmp/elsewhere" "$tmp/saves"
    (cd "$tmp/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$prefix/bin/sentinel" --headless --fast --frames 60 --seed 1 --save-dir "$tmp/saves" \
      --screenshot "$tmp/shot.png@60") || fail "the installed game exited with $?"
    [ -s "$tmp/shot.png" ] || fail "the installed game drew no screenshot"
    [ -s "$tmp/saves/profiles.sav" ] || fail "the installed game wrote no profiles to --save-dir"
    ;;
  desktop)
    expect_file "share/applications/$app_id.desktop"
    desktop-file-validate "$prefix/share/applications/$app_id.desktop"
    grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
    ;;
  metainfo)
    expect_file "share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
    ;;
esac
echo "ok: $check"
