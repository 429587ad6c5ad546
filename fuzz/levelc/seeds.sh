#!/usr/bin/env bash
# Seeds of the level compiler: a step of the journey (read with the journey's tileset),
# a bonus level, and a small walking level with a tileset of its own after the mark.
#   fuzz/levelc/seeds.sh BUILD OUT     writes OUT/fuzz_level_source/
set -euo pipefail
out=$2/fuzz_level_source
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
cp "$root/assets/maps/step01.tmx" "$out/step01"
cp "$root/assets/maps/step03.tmx" "$out/step03"
cat > "$out/own-tileset" <<'TMX'
<map orientation="orthogonal" width="200" height="150" tilewidth="32" tileheight="32">
 <properties><property name="Kind" value="level"/></properties>
 <tileset firstgid="1" source="own.tsx"/>
 <objectgroup name="play">
  <properties><property name="Z" type="int" value="2"/></properties>
  <object id="1" type="start" x="300" y="4400"><point/></object>
  <object id="2" gid="1" x="200" y="4600" width="120" height="120" rotation="90"/>
  <object id="3" gid="2" x="3000" y="4500" width="160" height="256"/>
  <object id="4" gid="3" x="600" y="4400" width="40" height="40"/>
  <object id="5" gid="3" x="700" y="4400" width="40" height="40"/>
  <object id="6" type="joint" x="0" y="0"><properties>
   <property name="Box1" type="object" value="4"/><property name="Box2" type="object" value="5"/>
  </properties><point/></object>
 </objectgroup>
</map>
<!--tileset-->
<tileset name="own" tilewidth="100" tileheight="128">
 <tile id="0" type="block"><properties><property name="ImageName" value="af_block_120.level"/>
  <property name="CollideType" type="int" value="2"/></properties></tile>
 <tile id="1" type="item"><properties><property name="ImageName" value="obj_finish.level"/>
  <property name="CollideType" type="int" value="20"/><property name="Frames" type="int" value="8"/></properties></tile>
 <tile id="2" type="physics"><properties><property name="ImageName" value="obj_crate_40.level"/>
  <property name="Mass" type="int" value="3"/></properties></tile>
</tileset>
TMX
