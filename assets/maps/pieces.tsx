<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="800" tileheight="400" tilecount="246" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="block">
  <properties>
   <property name="ImageName" value="af_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/af_bar_200.level.png"/>
 </tile>
 <tile id="1" type="block">
  <properties>
   <property name="ImageName" value="af_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/af_block_120.level.png"/>
 </tile>
 <tile id="2" type="target">
  <properties>
   <property name="ImageName" value="af_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/af_blocker.level.png"/>
 </tile>
 <tile id="3" type="target">
  <properties>
   <property name="ImageName" value="af_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/af_breakwall.level.png"/>
 </tile>
 <tile id="4" type="decoration">
  <properties>
   <property name="ImageName" value="af_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/af_building.level.png"/>
 </tile>
 <tile id="5" type="decoration">
  <properties>
   <property name="ImageName" value="af_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/af_bush.level.png"/>
 </tile>
 <tile id="6" type="target">
  <properties>
   <property name="ImageName" value="af_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/af_drawbridge.level.png"/>
 </tile>
 <tile id="7" type="decoration">
  <properties>
   <property name="ImageName" value="af_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/af_earth_400.level.png"/>
 </tile>
 <tile id="8" type="enemy">
  <properties>
   <property name="ImageName" value="af_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/af_enemy.level.png"/>
 </tile>
 <tile id="9" type="decoration">
  <properties>
   <property name="ImageName" value="af_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/af_flowers.level.png"/>
 </tile>
 <tile id="10" type="decoration">
  <properties>
   <property name="ImageName" value="af_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/af_grass.level.png"/>
 </tile>
 <tile id="11" type="block">
  <properties>
   <property name="ImageName" value="af_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/af_ground_100.level.png"/>
 </tile>
 <tile id="12" type="block">
  <properties>
   <property name="ImageName" value="af_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/af_ground_200.level.png"/>
 </tile>
 <tile id="13" type="block">
  <properties>
   <property name="ImageName" value="af_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/af_ground_400.level.png"/>
 </tile>
 <tile id="14" type="block">
  <properties>
   <property name="ImageName" value="af_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/af_ground_800.level.png"/>
 </tile>
 <tile id="15" type="item">
  <properties>
   <property name="ImageName" value="af_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/af_hazard.level.png"/>
 </tile>
 <tile id="16" type="block">
  <properties>
   <property name="ImageName" value="af_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/af_ledge_200.level.png"/>
 </tile>
 <tile id="17" type="decoration">
  <properties>
   <property name="ImageName" value="af_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/af_plant.level.png"/>
 </tile>
 <tile id="18" type="block">
  <properties>
   <property name="ImageName" value="af_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/af_platform_100.level.png"/>
 </tile>
 <tile id="19" type="block">
  <properties>
   <property name="ImageName" value="af_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/af_platform_200.level.png"/>
 </tile>
 <tile id="20" type="block">
  <properties>
   <property name="ImageName" value="af_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/af_platform_300.level.png"/>
 </tile>
 <tile id="21" type="decoration">
  <properties>
   <property name="ImageName" value="af_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/af_prop.level.png"/>
 </tile>
 <tile id="22" type="decoration">
  <properties>
   <property name="ImageName" value="af_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/af_rock.level.png"/>
 </tile>
 <tile id="23" type="target">
  <properties>
   <property name="ImageName" value="af_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/af_switch.level.png"/>
 </tile>
 <tile id="24" type="animated-block">
  <properties>
   <property name="ImageName" value="af_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/af_trampoline.level.png"/>
 </tile>
 <tile id="25" type="decoration">
  <properties>
   <property name="ImageName" value="af_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/af_tree_1.level.png"/>
 </tile>
 <tile id="26" type="decoration">
  <properties>
   <property name="ImageName" value="af_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/af_tree_2.level.png"/>
 </tile>
 <tile id="27" type="target">
  <properties>
   <property name="ImageName" value="af_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/af_trigger.level.png"/>
 </tile>
 <tile id="28" type="block">
  <properties>
   <property name="ImageName" value="af_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/af_wall_200.level.png"/>
 </tile>
 <tile id="29" type="block">
  <properties>
   <property name="ImageName" value="af_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/af_wall_400.level.png"/>
 </tile>
 <tile id="30" type="block">
  <properties>
   <property name="ImageName" value="an_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/an_bar_200.level.png"/>
 </tile>
 <tile id="31" type="block">
  <properties>
   <property name="ImageName" value="an_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/an_block_120.level.png"/>
 </tile>
 <tile id="32" type="target">
  <properties>
   <property name="ImageName" value="an_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/an_blocker.level.png"/>
 </tile>
 <tile id="33" type="target">
  <properties>
   <property name="ImageName" value="an_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/an_breakwall.level.png"/>
 </tile>
 <tile id="34" type="decoration">
  <properties>
   <property name="ImageName" value="an_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/an_building.level.png"/>
 </tile>
 <tile id="35" type="decoration">
  <properties>
   <property name="ImageName" value="an_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/an_bush.level.png"/>
 </tile>
 <tile id="36" type="target">
  <properties>
   <property name="ImageName" value="an_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/an_drawbridge.level.png"/>
 </tile>
 <tile id="37" type="decoration">
  <properties>
   <property name="ImageName" value="an_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/an_earth_400.level.png"/>
 </tile>
 <tile id="38" type="enemy">
  <properties>
   <property name="ImageName" value="an_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/an_enemy.level.png"/>
 </tile>
 <tile id="39" type="decoration">
  <properties>
   <property name="ImageName" value="an_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/an_flowers.level.png"/>
 </tile>
 <tile id="40" type="decoration">
  <properties>
   <property name="ImageName" value="an_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/an_grass.level.png"/>
 </tile>
 <tile id="41" type="block">
  <properties>
   <property name="ImageName" value="an_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/an_ground_100.level.png"/>
 </tile>
 <tile id="42" type="block">
  <properties>
   <property name="ImageName" value="an_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/an_ground_200.level.png"/>
 </tile>
 <tile id="43" type="block">
  <properties>
   <property name="ImageName" value="an_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/an_ground_400.level.png"/>
 </tile>
 <tile id="44" type="block">
  <properties>
   <property name="ImageName" value="an_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/an_ground_800.level.png"/>
 </tile>
 <tile id="45" type="item">
  <properties>
   <property name="ImageName" value="an_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/an_hazard.level.png"/>
 </tile>
 <tile id="46" type="block">
  <properties>
   <property name="ImageName" value="an_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/an_ledge_200.level.png"/>
 </tile>
 <tile id="47" type="decoration">
  <properties>
   <property name="ImageName" value="an_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/an_plant.level.png"/>
 </tile>
 <tile id="48" type="block">
  <properties>
   <property name="ImageName" value="an_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/an_platform_100.level.png"/>
 </tile>
 <tile id="49" type="block">
  <properties>
   <property name="ImageName" value="an_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/an_platform_200.level.png"/>
 </tile>
 <tile id="50" type="block">
  <properties>
   <property name="ImageName" value="an_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/an_platform_300.level.png"/>
 </tile>
 <tile id="51" type="decoration">
  <properties>
   <property name="ImageName" value="an_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/an_prop.level.png"/>
 </tile>
 <tile id="52" type="decoration">
  <properties>
   <property name="ImageName" value="an_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/an_rock.level.png"/>
 </tile>
 <tile id="53" type="target">
  <properties>
   <property name="ImageName" value="an_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/an_switch.level.png"/>
 </tile>
 <tile id="54" type="animated-block">
  <properties>
   <property name="ImageName" value="an_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/an_trampoline.level.png"/>
 </tile>
 <tile id="55" type="decoration">
  <properties>
   <property name="ImageName" value="an_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/an_tree_1.level.png"/>
 </tile>
 <tile id="56" type="decoration">
  <properties>
   <property name="ImageName" value="an_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/an_tree_2.level.png"/>
 </tile>
 <tile id="57" type="target">
  <properties>
   <property name="ImageName" value="an_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/an_trigger.level.png"/>
 </tile>
 <tile id="58" type="block">
  <properties>
   <property name="ImageName" value="an_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/an_wall_200.level.png"/>
 </tile>
 <tile id="59" type="block">
  <properties>
   <property name="ImageName" value="an_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/an_wall_400.level.png"/>
 </tile>
 <tile id="60" type="block">
  <properties>
   <property name="ImageName" value="as_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/as_bar_200.level.png"/>
 </tile>
 <tile id="61" type="block">
  <properties>
   <property name="ImageName" value="as_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/as_block_120.level.png"/>
 </tile>
 <tile id="62" type="target">
  <properties>
   <property name="ImageName" value="as_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/as_blocker.level.png"/>
 </tile>
 <tile id="63" type="target">
  <properties>
   <property name="ImageName" value="as_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/as_breakwall.level.png"/>
 </tile>
 <tile id="64" type="decoration">
  <properties>
   <property name="ImageName" value="as_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/as_building.level.png"/>
 </tile>
 <tile id="65" type="decoration">
  <properties>
   <property name="ImageName" value="as_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/as_bush.level.png"/>
 </tile>
 <tile id="66" type="target">
  <properties>
   <property name="ImageName" value="as_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/as_drawbridge.level.png"/>
 </tile>
 <tile id="67" type="decoration">
  <properties>
   <property name="ImageName" value="as_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/as_earth_400.level.png"/>
 </tile>
 <tile id="68" type="enemy">
  <properties>
   <property name="ImageName" value="as_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/as_enemy.level.png"/>
 </tile>
 <tile id="69" type="decoration">
  <properties>
   <property name="ImageName" value="as_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/as_flowers.level.png"/>
 </tile>
 <tile id="70" type="decoration">
  <properties>
   <property name="ImageName" value="as_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/as_grass.level.png"/>
 </tile>
 <tile id="71" type="block">
  <properties>
   <property name="ImageName" value="as_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/as_ground_100.level.png"/>
 </tile>
 <tile id="72" type="block">
  <properties>
   <property name="ImageName" value="as_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/as_ground_200.level.png"/>
 </tile>
 <tile id="73" type="block">
  <properties>
   <property name="ImageName" value="as_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/as_ground_400.level.png"/>
 </tile>
 <tile id="74" type="block">
  <properties>
   <property name="ImageName" value="as_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/as_ground_800.level.png"/>
 </tile>
 <tile id="75" type="item">
  <properties>
   <property name="ImageName" value="as_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/as_hazard.level.png"/>
 </tile>
 <tile id="76" type="block">
  <properties>
   <property name="ImageName" value="as_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/as_ledge_200.level.png"/>
 </tile>
 <tile id="77" type="decoration">
  <properties>
   <property name="ImageName" value="as_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/as_plant.level.png"/>
 </tile>
 <tile id="78" type="block">
  <properties>
   <property name="ImageName" value="as_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/as_platform_100.level.png"/>
 </tile>
 <tile id="79" type="block">
  <properties>
   <property name="ImageName" value="as_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/as_platform_200.level.png"/>
 </tile>
 <tile id="80" type="block">
  <properties>
   <property name="ImageName" value="as_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/as_platform_300.level.png"/>
 </tile>
 <tile id="81" type="decoration">
  <properties>
   <property name="ImageName" value="as_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/as_prop.level.png"/>
 </tile>
 <tile id="82" type="decoration">
  <properties>
   <property name="ImageName" value="as_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/as_rock.level.png"/>
 </tile>
 <tile id="83" type="target">
  <properties>
   <property name="ImageName" value="as_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/as_switch.level.png"/>
 </tile>
 <tile id="84" type="animated-block">
  <properties>
   <property name="ImageName" value="as_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/as_trampoline.level.png"/>
 </tile>
 <tile id="85" type="decoration">
  <properties>
   <property name="ImageName" value="as_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/as_tree_1.level.png"/>
 </tile>
 <tile id="86" type="decoration">
  <properties>
   <property name="ImageName" value="as_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/as_tree_2.level.png"/>
 </tile>
 <tile id="87" type="target">
  <properties>
   <property name="ImageName" value="as_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/as_trigger.level.png"/>
 </tile>
 <tile id="88" type="block">
  <properties>
   <property name="ImageName" value="as_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/as_wall_200.level.png"/>
 </tile>
 <tile id="89" type="block">
  <properties>
   <property name="ImageName" value="as_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/as_wall_400.level.png"/>
 </tile>
 <tile id="90" type="block">
  <properties>
   <property name="ImageName" value="au_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/au_bar_200.level.png"/>
 </tile>
 <tile id="91" type="block">
  <properties>
   <property name="ImageName" value="au_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/au_block_120.level.png"/>
 </tile>
 <tile id="92" type="target">
  <properties>
   <property name="ImageName" value="au_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/au_blocker.level.png"/>
 </tile>
 <tile id="93" type="target">
  <properties>
   <property name="ImageName" value="au_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/au_breakwall.level.png"/>
 </tile>
 <tile id="94" type="decoration">
  <properties>
   <property name="ImageName" value="au_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/au_building.level.png"/>
 </tile>
 <tile id="95" type="decoration">
  <properties>
   <property name="ImageName" value="au_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/au_bush.level.png"/>
 </tile>
 <tile id="96" type="target">
  <properties>
   <property name="ImageName" value="au_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/au_drawbridge.level.png"/>
 </tile>
 <tile id="97" type="decoration">
  <properties>
   <property name="ImageName" value="au_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/au_earth_400.level.png"/>
 </tile>
 <tile id="98" type="enemy">
  <properties>
   <property name="ImageName" value="au_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/au_enemy.level.png"/>
 </tile>
 <tile id="99" type="decoration">
  <properties>
   <property name="ImageName" value="au_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/au_flowers.level.png"/>
 </tile>
 <tile id="100" type="decoration">
  <properties>
   <property name="ImageName" value="au_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/au_grass.level.png"/>
 </tile>
 <tile id="101" type="block">
  <properties>
   <property name="ImageName" value="au_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/au_ground_100.level.png"/>
 </tile>
 <tile id="102" type="block">
  <properties>
   <property name="ImageName" value="au_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/au_ground_200.level.png"/>
 </tile>
 <tile id="103" type="block">
  <properties>
   <property name="ImageName" value="au_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/au_ground_400.level.png"/>
 </tile>
 <tile id="104" type="block">
  <properties>
   <property name="ImageName" value="au_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/au_ground_800.level.png"/>
 </tile>
 <tile id="105" type="item">
  <properties>
   <property name="ImageName" value="au_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/au_hazard.level.png"/>
 </tile>
 <tile id="106" type="block">
  <properties>
   <property name="ImageName" value="au_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/au_ledge_200.level.png"/>
 </tile>
 <tile id="107" type="decoration">
  <properties>
   <property name="ImageName" value="au_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/au_plant.level.png"/>
 </tile>
 <tile id="108" type="block">
  <properties>
   <property name="ImageName" value="au_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/au_platform_100.level.png"/>
 </tile>
 <tile id="109" type="block">
  <properties>
   <property name="ImageName" value="au_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/au_platform_200.level.png"/>
 </tile>
 <tile id="110" type="block">
  <properties>
   <property name="ImageName" value="au_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/au_platform_300.level.png"/>
 </tile>
 <tile id="111" type="decoration">
  <properties>
   <property name="ImageName" value="au_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/au_prop.level.png"/>
 </tile>
 <tile id="112" type="decoration">
  <properties>
   <property name="ImageName" value="au_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/au_rock.level.png"/>
 </tile>
 <tile id="113" type="target">
  <properties>
   <property name="ImageName" value="au_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/au_switch.level.png"/>
 </tile>
 <tile id="114" type="animated-block">
  <properties>
   <property name="ImageName" value="au_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/au_trampoline.level.png"/>
 </tile>
 <tile id="115" type="decoration">
  <properties>
   <property name="ImageName" value="au_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/au_tree_1.level.png"/>
 </tile>
 <tile id="116" type="decoration">
  <properties>
   <property name="ImageName" value="au_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/au_tree_2.level.png"/>
 </tile>
 <tile id="117" type="target">
  <properties>
   <property name="ImageName" value="au_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/au_trigger.level.png"/>
 </tile>
 <tile id="118" type="block">
  <properties>
   <property name="ImageName" value="au_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/au_wall_200.level.png"/>
 </tile>
 <tile id="119" type="block">
  <properties>
   <property name="ImageName" value="au_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/au_wall_400.level.png"/>
 </tile>
 <tile id="120" type="pocket">
  <properties>
   <property name="ImageName" value="cat_blocker.level"/>
   <property name="CollideType" type="int" value="32"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="120"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="64" height="128" source="../../build/assets/images/preview/pieces/cat_blocker.level.png"/>
 </tile>
 <tile id="121" type="pocket">
  <properties>
   <property name="ImageName" value="cat_pocket_10.level"/>
   <property name="CollideType" type="int" value="28"/>
   <property name="BodyWidth" type="int" value="104"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="72" source="../../build/assets/images/preview/pieces/cat_pocket_10.level.png"/>
 </tile>
 <tile id="122" type="pocket">
  <properties>
   <property name="ImageName" value="cat_pocket_100.level"/>
   <property name="CollideType" type="int" value="31"/>
   <property name="BodyWidth" type="int" value="104"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="72" source="../../build/assets/images/preview/pieces/cat_pocket_100.level.png"/>
 </tile>
 <tile id="123" type="pocket">
  <properties>
   <property name="ImageName" value="cat_pocket_20.level"/>
   <property name="CollideType" type="int" value="29"/>
   <property name="BodyWidth" type="int" value="104"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="72" source="../../build/assets/images/preview/pieces/cat_pocket_20.level.png"/>
 </tile>
 <tile id="124" type="pocket">
  <properties>
   <property name="ImageName" value="cat_pocket_50.level"/>
   <property name="CollideType" type="int" value="30"/>
   <property name="BodyWidth" type="int" value="104"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="72" source="../../build/assets/images/preview/pieces/cat_pocket_50.level.png"/>
 </tile>
 <tile id="125" type="pocket">
  <properties>
   <property name="ImageName" value="cat_pocket_lose.level"/>
   <property name="CollideType" type="int" value="27"/>
   <property name="BodyWidth" type="int" value="104"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="72" source="../../build/assets/images/preview/pieces/cat_pocket_lose.level.png"/>
 </tile>
 <tile id="126" type="target">
  <properties>
   <property name="ImageName" value="cat_target.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="64"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="80" height="80" source="../../build/assets/images/preview/pieces/cat_target.level.png"/>
 </tile>
 <tile id="127" type="block">
  <properties>
   <property name="ImageName" value="eu_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/eu_bar_200.level.png"/>
 </tile>
 <tile id="128" type="block">
  <properties>
   <property name="ImageName" value="eu_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/eu_block_120.level.png"/>
 </tile>
 <tile id="129" type="target">
  <properties>
   <property name="ImageName" value="eu_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/eu_blocker.level.png"/>
 </tile>
 <tile id="130" type="target">
  <properties>
   <property name="ImageName" value="eu_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/eu_breakwall.level.png"/>
 </tile>
 <tile id="131" type="decoration">
  <properties>
   <property name="ImageName" value="eu_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/eu_building.level.png"/>
 </tile>
 <tile id="132" type="decoration">
  <properties>
   <property name="ImageName" value="eu_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/eu_bush.level.png"/>
 </tile>
 <tile id="133" type="target">
  <properties>
   <property name="ImageName" value="eu_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/eu_drawbridge.level.png"/>
 </tile>
 <tile id="134" type="decoration">
  <properties>
   <property name="ImageName" value="eu_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/eu_earth_400.level.png"/>
 </tile>
 <tile id="135" type="enemy">
  <properties>
   <property name="ImageName" value="eu_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/eu_enemy.level.png"/>
 </tile>
 <tile id="136" type="decoration">
  <properties>
   <property name="ImageName" value="eu_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/eu_flowers.level.png"/>
 </tile>
 <tile id="137" type="decoration">
  <properties>
   <property name="ImageName" value="eu_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/eu_grass.level.png"/>
 </tile>
 <tile id="138" type="block">
  <properties>
   <property name="ImageName" value="eu_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/eu_ground_100.level.png"/>
 </tile>
 <tile id="139" type="block">
  <properties>
   <property name="ImageName" value="eu_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/eu_ground_200.level.png"/>
 </tile>
 <tile id="140" type="block">
  <properties>
   <property name="ImageName" value="eu_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/eu_ground_400.level.png"/>
 </tile>
 <tile id="141" type="block">
  <properties>
   <property name="ImageName" value="eu_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/eu_ground_800.level.png"/>
 </tile>
 <tile id="142" type="item">
  <properties>
   <property name="ImageName" value="eu_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/eu_hazard.level.png"/>
 </tile>
 <tile id="143" type="block">
  <properties>
   <property name="ImageName" value="eu_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/eu_ledge_200.level.png"/>
 </tile>
 <tile id="144" type="decoration">
  <properties>
   <property name="ImageName" value="eu_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/eu_plant.level.png"/>
 </tile>
 <tile id="145" type="block">
  <properties>
   <property name="ImageName" value="eu_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/eu_platform_100.level.png"/>
 </tile>
 <tile id="146" type="block">
  <properties>
   <property name="ImageName" value="eu_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/eu_platform_200.level.png"/>
 </tile>
 <tile id="147" type="block">
  <properties>
   <property name="ImageName" value="eu_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/eu_platform_300.level.png"/>
 </tile>
 <tile id="148" type="decoration">
  <properties>
   <property name="ImageName" value="eu_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/eu_prop.level.png"/>
 </tile>
 <tile id="149" type="decoration">
  <properties>
   <property name="ImageName" value="eu_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/eu_rock.level.png"/>
 </tile>
 <tile id="150" type="target">
  <properties>
   <property name="ImageName" value="eu_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/eu_switch.level.png"/>
 </tile>
 <tile id="151" type="animated-block">
  <properties>
   <property name="ImageName" value="eu_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/eu_trampoline.level.png"/>
 </tile>
 <tile id="152" type="decoration">
  <properties>
   <property name="ImageName" value="eu_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/eu_tree_1.level.png"/>
 </tile>
 <tile id="153" type="decoration">
  <properties>
   <property name="ImageName" value="eu_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/eu_tree_2.level.png"/>
 </tile>
 <tile id="154" type="target">
  <properties>
   <property name="ImageName" value="eu_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/eu_trigger.level.png"/>
 </tile>
 <tile id="155" type="block">
  <properties>
   <property name="ImageName" value="eu_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/eu_wall_200.level.png"/>
 </tile>
 <tile id="156" type="block">
  <properties>
   <property name="ImageName" value="eu_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/eu_wall_400.level.png"/>
 </tile>
 <tile id="157" type="item">
  <properties>
   <property name="ImageName" value="horseshoe.level"/>
   <property name="CollideType" type="int" value="40"/>
   <property name="BodyWidth" type="int" value="44"/>
   <property name="BodyHeight" type="int" value="44"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="44" height="44" source="../../build/assets/images/preview/pieces/horseshoe.level.png"/>
 </tile>
 <tile id="158" type="item">
  <properties>
   <property name="ImageName" value="item_coin100.level"/>
   <property name="CollideType" type="int" value="14"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="40" height="40" source="../../build/assets/images/preview/pieces/item_coin100.level.png"/>
 </tile>
 <tile id="159" type="item">
  <properties>
   <property name="ImageName" value="item_coin50.level"/>
   <property name="CollideType" type="int" value="13"/>
   <property name="BodyWidth" type="int" value="36"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="36" height="36" source="../../build/assets/images/preview/pieces/item_coin50.level.png"/>
 </tile>
 <tile id="160" type="item">
  <properties>
   <property name="ImageName" value="item_darkwater.level"/>
   <property name="CollideType" type="int" value="39"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="128" height="48" source="../../build/assets/images/preview/pieces/item_darkwater.level.png"/>
 </tile>
 <tile id="161" type="item">
  <properties>
   <property name="ImageName" value="item_life.level"/>
   <property name="CollideType" type="int" value="19"/>
   <property name="BodyWidth" type="int" value="44"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="44" height="40" source="../../build/assets/images/preview/pieces/item_life.level.png"/>
 </tile>
 <tile id="162" type="item">
  <properties>
   <property name="ImageName" value="item_poison.level"/>
   <property name="CollideType" type="int" value="37"/>
   <property name="BodyWidth" type="int" value="36"/>
   <property name="BodyHeight" type="int" value="48"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="36" height="48" source="../../build/assets/images/preview/pieces/item_poison.level.png"/>
 </tile>
 <tile id="163" type="item">
  <properties>
   <property name="ImageName" value="item_potion20.level"/>
   <property name="CollideType" type="int" value="15"/>
   <property name="BodyWidth" type="int" value="32"/>
   <property name="BodyHeight" type="int" value="44"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="32" height="44" source="../../build/assets/images/preview/pieces/item_potion20.level.png"/>
 </tile>
 <tile id="164" type="item">
  <properties>
   <property name="ImageName" value="item_potion40.level"/>
   <property name="CollideType" type="int" value="16"/>
   <property name="BodyWidth" type="int" value="36"/>
   <property name="BodyHeight" type="int" value="48"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="36" height="48" source="../../build/assets/images/preview/pieces/item_potion40.level.png"/>
 </tile>
 <tile id="165" type="item">
  <properties>
   <property name="ImageName" value="item_potion60.level"/>
   <property name="CollideType" type="int" value="17"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="52"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="40" height="52" source="../../build/assets/images/preview/pieces/item_potion60.level.png"/>
 </tile>
 <tile id="166" type="item">
  <properties>
   <property name="ImageName" value="item_potion80.level"/>
   <property name="CollideType" type="int" value="18"/>
   <property name="BodyWidth" type="int" value="44"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="44" height="56" source="../../build/assets/images/preview/pieces/item_potion80.level.png"/>
 </tile>
 <tile id="167" type="item">
  <properties>
   <property name="ImageName" value="kamien.level"/>
   <property name="CollideType" type="int" value="26"/>
   <property name="BodyWidth" type="int" value="36"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="36" height="32" source="../../build/assets/images/preview/pieces/kamien.level.png"/>
 </tile>
 <tile id="168" type="item">
  <properties>
   <property name="ImageName" value="marchew.level"/>
   <property name="CollideType" type="int" value="15"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="48"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="40" height="48" source="../../build/assets/images/preview/pieces/marchew.level.png"/>
 </tile>
 <tile id="169" type="item">
  <properties>
   <property name="ImageName" value="moneta.level"/>
   <property name="CollideType" type="int" value="12"/>
   <property name="BodyWidth" type="int" value="32"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="32" height="32" source="../../build/assets/images/preview/pieces/moneta.level.png"/>
 </tile>
 <tile id="170" type="item">
  <properties>
   <property name="ImageName" value="moneta2.level"/>
   <property name="CollideType" type="int" value="11"/>
   <property name="BodyWidth" type="int" value="28"/>
   <property name="BodyHeight" type="int" value="28"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="28" height="28" source="../../build/assets/images/preview/pieces/moneta2.level.png"/>
 </tile>
 <tile id="171" type="block">
  <properties>
   <property name="ImageName" value="na_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/na_bar_200.level.png"/>
 </tile>
 <tile id="172" type="block">
  <properties>
   <property name="ImageName" value="na_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/na_block_120.level.png"/>
 </tile>
 <tile id="173" type="target">
  <properties>
   <property name="ImageName" value="na_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/na_blocker.level.png"/>
 </tile>
 <tile id="174" type="target">
  <properties>
   <property name="ImageName" value="na_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/na_breakwall.level.png"/>
 </tile>
 <tile id="175" type="decoration">
  <properties>
   <property name="ImageName" value="na_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/na_building.level.png"/>
 </tile>
 <tile id="176" type="decoration">
  <properties>
   <property name="ImageName" value="na_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/na_bush.level.png"/>
 </tile>
 <tile id="177" type="target">
  <properties>
   <property name="ImageName" value="na_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/na_drawbridge.level.png"/>
 </tile>
 <tile id="178" type="decoration">
  <properties>
   <property name="ImageName" value="na_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/na_earth_400.level.png"/>
 </tile>
 <tile id="179" type="enemy">
  <properties>
   <property name="ImageName" value="na_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/na_enemy.level.png"/>
 </tile>
 <tile id="180" type="decoration">
  <properties>
   <property name="ImageName" value="na_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/na_flowers.level.png"/>
 </tile>
 <tile id="181" type="decoration">
  <properties>
   <property name="ImageName" value="na_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/na_grass.level.png"/>
 </tile>
 <tile id="182" type="block">
  <properties>
   <property name="ImageName" value="na_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/na_ground_100.level.png"/>
 </tile>
 <tile id="183" type="block">
  <properties>
   <property name="ImageName" value="na_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/na_ground_200.level.png"/>
 </tile>
 <tile id="184" type="block">
  <properties>
   <property name="ImageName" value="na_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/na_ground_400.level.png"/>
 </tile>
 <tile id="185" type="block">
  <properties>
   <property name="ImageName" value="na_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/na_ground_800.level.png"/>
 </tile>
 <tile id="186" type="item">
  <properties>
   <property name="ImageName" value="na_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/na_hazard.level.png"/>
 </tile>
 <tile id="187" type="block">
  <properties>
   <property name="ImageName" value="na_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/na_ledge_200.level.png"/>
 </tile>
 <tile id="188" type="decoration">
  <properties>
   <property name="ImageName" value="na_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/na_plant.level.png"/>
 </tile>
 <tile id="189" type="block">
  <properties>
   <property name="ImageName" value="na_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/na_platform_100.level.png"/>
 </tile>
 <tile id="190" type="block">
  <properties>
   <property name="ImageName" value="na_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/na_platform_200.level.png"/>
 </tile>
 <tile id="191" type="block">
  <properties>
   <property name="ImageName" value="na_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/na_platform_300.level.png"/>
 </tile>
 <tile id="192" type="decoration">
  <properties>
   <property name="ImageName" value="na_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/na_prop.level.png"/>
 </tile>
 <tile id="193" type="decoration">
  <properties>
   <property name="ImageName" value="na_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/na_rock.level.png"/>
 </tile>
 <tile id="194" type="target">
  <properties>
   <property name="ImageName" value="na_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/na_switch.level.png"/>
 </tile>
 <tile id="195" type="animated-block">
  <properties>
   <property name="ImageName" value="na_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/na_trampoline.level.png"/>
 </tile>
 <tile id="196" type="decoration">
  <properties>
   <property name="ImageName" value="na_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/na_tree_1.level.png"/>
 </tile>
 <tile id="197" type="decoration">
  <properties>
   <property name="ImageName" value="na_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/na_tree_2.level.png"/>
 </tile>
 <tile id="198" type="target">
  <properties>
   <property name="ImageName" value="na_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/na_trigger.level.png"/>
 </tile>
 <tile id="199" type="block">
  <properties>
   <property name="ImageName" value="na_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/na_wall_200.level.png"/>
 </tile>
 <tile id="200" type="block">
  <properties>
   <property name="ImageName" value="na_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/na_wall_400.level.png"/>
 </tile>
 <tile id="201" type="physics">
  <properties>
   <property name="ImageName" value="obj_beam_120.level"/>
   <property name="BodyWidth" type="int" value="24"/>
   <property name="BodyHeight" type="int" value="120"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="24" height="120" source="../../build/assets/images/preview/pieces/obj_beam_120.level.png"/>
 </tile>
 <tile id="202" type="physics">
  <properties>
   <property name="ImageName" value="obj_crate_40.level"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="40"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="40" height="40" source="../../build/assets/images/preview/pieces/obj_crate_40.level.png"/>
 </tile>
 <tile id="203" type="physics">
  <properties>
   <property name="ImageName" value="obj_crate_60.level"/>
   <property name="BodyWidth" type="int" value="60"/>
   <property name="BodyHeight" type="int" value="60"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="60" height="60" source="../../build/assets/images/preview/pieces/obj_crate_60.level.png"/>
 </tile>
 <tile id="204" type="physics">
  <properties>
   <property name="ImageName" value="obj_crate_80.level"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="80"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="80" height="80" source="../../build/assets/images/preview/pieces/obj_crate_80.level.png"/>
 </tile>
 <tile id="205" type="item">
  <properties>
   <property name="ImageName" value="obj_finish.level"/>
   <property name="CollideType" type="int" value="20"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="240"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="160" height="256" source="../../build/assets/images/preview/pieces/obj_finish.level.png"/>
 </tile>
 <tile id="206" type="physics">
  <properties>
   <property name="ImageName" value="obj_plank_100.level"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="100" height="16" source="../../build/assets/images/preview/pieces/obj_plank_100.level.png"/>
 </tile>
 <tile id="207" type="physics">
  <properties>
   <property name="ImageName" value="obj_plank_200.level"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="200" height="16" source="../../build/assets/images/preview/pieces/obj_plank_200.level.png"/>
 </tile>
 <tile id="208" type="physics">
  <properties>
   <property name="ImageName" value="obj_plank_300.level"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="20"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="300" height="20" source="../../build/assets/images/preview/pieces/obj_plank_300.level.png"/>
 </tile>
 <tile id="209" type="physics">
  <properties>
   <property name="ImageName" value="obj_stoneblock_60.level"/>
   <property name="BodyWidth" type="int" value="60"/>
   <property name="BodyHeight" type="int" value="60"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="60" height="60" source="../../build/assets/images/preview/pieces/obj_stoneblock_60.level.png"/>
 </tile>
 <tile id="210" type="item">
  <properties>
   <property name="ImageName" value="pitch.level"/>
   <property name="CollideType" type="int" value="39"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="48"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="96" height="48" source="../../build/assets/images/preview/pieces/pitch.level.png"/>
 </tile>
 <tile id="211" type="block">
  <properties>
   <property name="ImageName" value="sa_bar_200.level"/>
   <property name="CollideType" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="12"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/sa_bar_200.level.png"/>
 </tile>
 <tile id="212" type="block">
  <properties>
   <property name="ImageName" value="sa_block_120.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="120"/>
   <property name="BodyHeight" type="int" value="112"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="120" height="120" source="../../build/assets/images/preview/pieces/sa_block_120.level.png"/>
 </tile>
 <tile id="213" type="target">
  <properties>
   <property name="ImageName" value="sa_blocker.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="64"/>
   <property name="BodyHeight" type="int" value="160"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="72" height="160" source="../../build/assets/images/preview/pieces/sa_blocker.level.png"/>
 </tile>
 <tile id="214" type="target">
  <properties>
   <property name="ImageName" value="sa_breakwall.level"/>
   <property name="CollideType" type="int" value="36"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="72"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="80" height="200" source="../../build/assets/images/preview/pieces/sa_breakwall.level.png"/>
 </tile>
 <tile id="215" type="decoration">
  <properties>
   <property name="ImageName" value="sa_building.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="280" height="280" source="../../build/assets/images/preview/pieces/sa_building.level.png"/>
 </tile>
 <tile id="216" type="decoration">
  <properties>
   <property name="ImageName" value="sa_bush.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="80" source="../../build/assets/images/preview/pieces/sa_bush.level.png"/>
 </tile>
 <tile id="217" type="target">
  <properties>
   <property name="ImageName" value="sa_drawbridge.level"/>
   <property name="CollideType" type="int" value="25"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="16"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="24" source="../../build/assets/images/preview/pieces/sa_drawbridge.level.png"/>
 </tile>
 <tile id="218" type="decoration">
  <properties>
   <property name="ImageName" value="sa_earth_400.level"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/sa_earth_400.level.png"/>
 </tile>
 <tile id="219" type="enemy">
  <properties>
   <property name="ImageName" value="sa_enemy.level"/>
   <property name="CollideType" type="int" value="4"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="9"/>
  </properties>
  <image width="112" height="80" source="../../build/assets/images/preview/pieces/sa_enemy.level.png"/>
 </tile>
 <tile id="220" type="decoration">
  <properties>
   <property name="ImageName" value="sa_flowers.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="96" height="56" source="../../build/assets/images/preview/pieces/sa_flowers.level.png"/>
 </tile>
 <tile id="221" type="decoration">
  <properties>
   <property name="ImageName" value="sa_grass.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="160" height="48" source="../../build/assets/images/preview/pieces/sa_grass.level.png"/>
 </tile>
 <tile id="222" type="block">
  <properties>
   <property name="ImageName" value="sa_ground_100.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="128" source="../../build/assets/images/preview/pieces/sa_ground_100.level.png"/>
 </tile>
 <tile id="223" type="block">
  <properties>
   <property name="ImageName" value="sa_ground_200.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="128" source="../../build/assets/images/preview/pieces/sa_ground_200.level.png"/>
 </tile>
 <tile id="224" type="block">
  <properties>
   <property name="ImageName" value="sa_ground_400.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="400"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="400" height="128" source="../../build/assets/images/preview/pieces/sa_ground_400.level.png"/>
 </tile>
 <tile id="225" type="block">
  <properties>
   <property name="ImageName" value="sa_ground_800.level"/>
   <property name="CollideType" type="int" value="2"/>
   <property name="BodyWidth" type="int" value="800"/>
   <property name="BodyHeight" type="int" value="108"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="800" height="128" source="../../build/assets/images/preview/pieces/sa_ground_800.level.png"/>
 </tile>
 <tile id="226" type="item">
  <properties>
   <property name="ImageName" value="sa_hazard.level"/>
   <property name="CollideType" type="int" value="21"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="92"/>
   <property name="BodyHeight" type="int" value="32"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/sa_hazard.level.png"/>
 </tile>
 <tile id="227" type="block">
  <properties>
   <property name="ImageName" value="sa_ledge_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="96" source="../../build/assets/images/preview/pieces/sa_ledge_200.level.png"/>
 </tile>
 <tile id="228" type="decoration">
  <properties>
   <property name="ImageName" value="sa_plant.level"/>
   <property name="Z" type="int" value="12"/>
  </properties>
  <image width="96" height="128" source="../../build/assets/images/preview/pieces/sa_plant.level.png"/>
 </tile>
 <tile id="229" type="block">
  <properties>
   <property name="ImageName" value="sa_platform_100.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="100"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="48" source="../../build/assets/images/preview/pieces/sa_platform_100.level.png"/>
 </tile>
 <tile id="230" type="block">
  <properties>
   <property name="ImageName" value="sa_platform_200.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="200"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="200" height="48" source="../../build/assets/images/preview/pieces/sa_platform_200.level.png"/>
 </tile>
 <tile id="231" type="block">
  <properties>
   <property name="ImageName" value="sa_platform_300.level"/>
   <property name="CollideType" type="int" value="0"/>
   <property name="BodyWidth" type="int" value="300"/>
   <property name="BodyHeight" type="int" value="36"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="300" height="48" source="../../build/assets/images/preview/pieces/sa_platform_300.level.png"/>
 </tile>
 <tile id="232" type="decoration">
  <properties>
   <property name="ImageName" value="sa_prop.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="128" height="128" source="../../build/assets/images/preview/pieces/sa_prop.level.png"/>
 </tile>
 <tile id="233" type="decoration">
  <properties>
   <property name="ImageName" value="sa_rock.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="112" height="72" source="../../build/assets/images/preview/pieces/sa_rock.level.png"/>
 </tile>
 <tile id="234" type="target">
  <properties>
   <property name="ImageName" value="sa_switch.level"/>
   <property name="CollideType" type="int" value="24"/>
   <property name="Frames" type="int" value="4"/>
   <property name="Speed" type="int" value="1"/>
   <property name="BodyWidth" type="int" value="40"/>
   <property name="BodyHeight" type="int" value="56"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="48" height="64" source="../../build/assets/images/preview/pieces/sa_switch.level.png"/>
 </tile>
 <tile id="235" type="animated-block">
  <properties>
   <property name="ImageName" value="sa_trampoline.level"/>
   <property name="CollideType" type="int" value="10"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="5"/>
   <property name="BodyWidth" type="int" value="96"/>
   <property name="BodyHeight" type="int" value="24"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="100" height="56" source="../../build/assets/images/preview/pieces/sa_trampoline.level.png"/>
 </tile>
 <tile id="236" type="decoration">
  <properties>
   <property name="ImageName" value="sa_tree_1.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="200" height="280" source="../../build/assets/images/preview/pieces/sa_tree_1.level.png"/>
 </tile>
 <tile id="237" type="decoration">
  <properties>
   <property name="ImageName" value="sa_tree_2.level"/>
   <property name="Z" type="int" value="2"/>
  </properties>
  <image width="160" height="220" source="../../build/assets/images/preview/pieces/sa_tree_2.level.png"/>
 </tile>
 <tile id="238" type="target">
  <properties>
   <property name="ImageName" value="sa_trigger.level"/>
   <property name="CollideType" type="int" value="23"/>
   <property name="Frames" type="int" value="8"/>
   <property name="Speed" type="int" value="3"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="88"/>
   <property name="Z" type="int" value="7"/>
  </properties>
  <image width="64" height="96" source="../../build/assets/images/preview/pieces/sa_trigger.level.png"/>
 </tile>
 <tile id="239" type="block">
  <properties>
   <property name="ImageName" value="sa_wall_200.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="200"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="200" source="../../build/assets/images/preview/pieces/sa_wall_200.level.png"/>
 </tile>
 <tile id="240" type="block">
  <properties>
   <property name="ImageName" value="sa_wall_400.level"/>
   <property name="CollideType" type="int" value="22"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="400"/>
   <property name="Z" type="int" value="6"/>
  </properties>
  <image width="64" height="400" source="../../build/assets/images/preview/pieces/sa_wall_400.level.png"/>
 </tile>
 <tile id="241" type="item">
  <properties>
   <property name="ImageName" value="special_item1.level"/>
   <property name="CollideType" type="int" value="33"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="80"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="80" height="80" source="../../build/assets/images/preview/pieces/special_item1.level.png"/>
 </tile>
 <tile id="242" type="item">
  <properties>
   <property name="ImageName" value="special_item2.level"/>
   <property name="CollideType" type="int" value="34"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="80"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="80" height="80" source="../../build/assets/images/preview/pieces/special_item2.level.png"/>
 </tile>
 <tile id="243" type="item">
  <properties>
   <property name="ImageName" value="special_item3.level"/>
   <property name="CollideType" type="int" value="35"/>
   <property name="BodyWidth" type="int" value="80"/>
   <property name="BodyHeight" type="int" value="80"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="80" height="80" source="../../build/assets/images/preview/pieces/special_item3.level.png"/>
 </tile>
 <tile id="244" type="item">
  <properties>
   <property name="ImageName" value="stone.level"/>
   <property name="CollideType" type="int" value="38"/>
   <property name="BodyWidth" type="int" value="56"/>
   <property name="BodyHeight" type="int" value="50"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="56" height="50" source="../../build/assets/images/preview/pieces/stone.level.png"/>
 </tile>
 <tile id="245" type="item">
  <properties>
   <property name="ImageName" value="toadstool.level"/>
   <property name="CollideType" type="int" value="37"/>
   <property name="BodyWidth" type="int" value="46"/>
   <property name="BodyHeight" type="int" value="46"/>
   <property name="Z" type="int" value="8"/>
  </properties>
  <image width="46" height="46" source="../../build/assets/images/preview/pieces/toadstool.level.png"/>
 </tile>
</tileset>
