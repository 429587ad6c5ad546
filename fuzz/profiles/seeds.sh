#!/usr/bin/env bash
# Seeds of the profiles loader: a save's INI text (first byte even: the target packs it)
# and the same text as a whole save file made by kspack (first byte odd).
#   fuzz/profiles/seeds.sh BUILD OUT     writes OUT/fuzz_profiles_load/; builds kspack in BUILD
set -euo pipefail
build=$1
out=$2/fuzz_profiles_load
cmake --build "$build" -j"${JOBS:-4}" --target kspack >/dev/null
kspack=$build/tools/kspack
[ -d "$kspack" ] && kspack=$kspack/kspack
mkdir -p "$out"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-seeds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/profiles.ini" <<'INI'
[PROFILES]
ProfilesCount=2
ActualProfile=1
[GENERAL]
Fullscreen=0
VSync=1
Widescreen=0
CustomCursors=1
Options=1
MusicVol=80
FxVol=65
[HIGHSCORES GAME1]
Name0=Velmor
Points0=12000
Name1=Ana
Points1=300
[Profile_0]
Name=Velmor
UnKey=1
Points=12000
Lifes=3
Continue=1
Tutorial=0
TutorialBonus=0
Progress=41
Level=12
BonusAddons=2
Trophy1=1
Trophy7=1
[Profile_1]
Name=Ana
Points=300
Lifes=5
Progress=1
INI
{ printf '\000'; cat "$tmp/profiles.ini"; } > "$out/text"
"$kspack" create "$tmp/profiles.sav" --no-compress --encrypt profiles.ini="$tmp/profiles.ini"
{ printf '\001'; cat "$tmp/profiles.sav"; } > "$out/save"
