#!/usr/bin/env bash
# Seeds of the level reader: a small map.ini with every kind of section (first byte even:
# the target packs it) and the same text as a whole level container made by kspack.
#   fuzz/levels/seeds.sh BUILD OUT     writes OUT/fuzz_levels/; builds kspack in BUILD
set -euo pipefail
build=$1
out=$2/fuzz_levels
cmake --build "$build" -j"${JOBS:-4}" --target kspack >/dev/null
kspack=$build/tools/kspack
[ -d "$kspack" ] && kspack=$kspack/kspack
mkdir -p "$out"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-seeds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/map.ini" <<'INI'
[Sky]
ImageName=sky.sky
[Background]
ImageName=nil.level
[Camera]
X=0
Y=3600
[Box]
Count=6
[Box0]
SpriteType=4
StaticX=200
StaticY=4300
[Box1]
SpriteType=2
ImageName=nil.level
StaticX=800
StaticY=4500
BodyWidth=1600
BodyHeight=40
CollideType=0
[Box2]
SpriteType=6
Name=plank
StaticX=1200
StaticY=4300
BodyWidth=200
BodyHeight=20
Mass=3
Friction=5
[Box3]
SpriteType=6
Name=post
StaticX=1100
StaticY=4300
BodyWidth=20
BodyHeight=20
[Box4]
SpriteType=9
Name=switch
Frames=2
Speed=5
CollideType=24
StaticX=1500
StaticY=4400
[Box5]
SpriteType=8
CollideType=20
StaticX=3000
StaticY=4400
[Joints]
Count=1
[Joint0]
Box1Name=post
Box2Name=plank
BiasFactory=2
Softness=1
[JointsEx]
Count=1
[JointEx0]
JointType=0
Box1Name=switch
Box2Name=plank
INI
{ printf '\000'; cat "$tmp/map.ini"; } > "$out/text"
"$kspack" create "$tmp/level.ksc" --compress --encrypt map.ini="$tmp/map.ini"
{ printf '\001'; cat "$tmp/level.ksc"; } > "$out/container"
