#pragma once
// The two numeric vocabularies of a level file, shared by every gameplay unit: what kind
// of object a "Box" section describes (SpriteType) and what touching it does
// (CollideType). The numbers are those written in level files; rules name them here.

namespace SpriteKind {
inline constexpr int Decoration = 0;
inline constexpr int AnimatedDecoration = 1;
inline constexpr int Solid = 2;
inline constexpr int AnimatedSolid = 3;
inline constexpr int StartMarker = 4;
inline constexpr int Patrol = 5;           // enemy walking left and right
inline constexpr int Physics = 6;
inline constexpr int AnimatedPhysics = 7;
inline constexpr int Animated = 8;         // items, finish, hazards, water
inline constexpr int WeaponSolid = 9;      // solid; blockers, switches, breakables for the weapon

inline constexpr int Count = 10;  // kinds 0 .. Count - 1 exist in platform levels
// Catapult stages only: a pocket or blocker, whose body stays in place.
inline constexpr int CatapultTarget = 10;
inline constexpr int CatapultCount = 11;  // kinds 0 .. CatapultCount - 1 exist in catapult stages

constexpr bool IsAnimated(int kind) {
  return kind == AnimatedDecoration || kind == AnimatedSolid || kind == Patrol || kind == AnimatedPhysics ||
         kind == Animated || kind == WeaponSolid;
}
constexpr bool IsPhysics(int kind) { return kind == Physics || kind == AnimatedPhysics; }
// Kinds with a collision extent of BodyWidth x BodyHeight read from the file.
constexpr bool HasBody(int kind) { return kind == Solid || kind == AnimatedSolid || kind == Patrol || IsPhysics(kind) || kind == Animated || kind == WeaponSolid; }
// Kinds that take part in the hero's pointing (mouse hover).
constexpr bool IsPointable(int kind) { return kind == StartMarker || kind == Patrol || kind == Animated || kind == WeaponSolid; }
}  // namespace SpriteKind

namespace CollideKind {
inline constexpr int Platform = 0;
inline constexpr int HangingBar = 1;
inline constexpr int SolidPlatform = 2;
inline constexpr int None = 3;             // the default: no contact
inline constexpr int Harm10 = 4;
inline constexpr int Harm20 = 5;
inline constexpr int Harm30 = 6;
inline constexpr int Harm40 = 7;
inline constexpr int Deadly = 8;
inline constexpr int ReleaseTrigger = 9;
inline constexpr int Trampoline = 10;
inline constexpr int Coin10 = 11;
inline constexpr int Coin20 = 12;
inline constexpr int Coin50 = 13;
inline constexpr int Coin100 = 14;
inline constexpr int Energy20 = 15;
inline constexpr int Energy40 = 16;
inline constexpr int Energy60 = 17;
inline constexpr int Energy80 = 18;
inline constexpr int ExtraLife = 19;
inline constexpr int Finish = 20;
inline constexpr int Hazard = 21;
inline constexpr int Wall = 22;            // with SpriteKind::WeaponSolid also a blocker
inline constexpr int WeaponTrigger = 23;
inline constexpr int Switch = 24;
inline constexpr int Drawbridge = 25;
inline constexpr int Stone = 26;
// Catapult stages only, on SpriteKind::CatapultTarget.
inline constexpr int LosePocket = 27;
inline constexpr int WinPocket10 = 28;
inline constexpr int WinPocket20 = 29;
inline constexpr int WinPocket50 = 30;
inline constexpr int WinPocket100 = 31;
inline constexpr int StoneBlocker = 32;
inline constexpr int SpecialItem1 = 33;
inline constexpr int SpecialItem2 = 34;
inline constexpr int SpecialItem3 = 35;
inline constexpr int BreakableWall = 36;
inline constexpr int Poison = 37;
inline constexpr int FallingStone = 38;
inline constexpr int DarkWater = 39;
inline constexpr int Horseshoe = 40;

inline constexpr int Max = 40;  // the highest value with a meaning

// Objects whose animation waits for their trigger instead of running from the start.
constexpr bool WaitsForTrigger(int type) { return type == Trampoline || type == WeaponTrigger || type == BreakableWall; }
}  // namespace CollideKind

// The drawbridge starts raised at this angle (radians) and is lowered by 0.01 a tick.
inline constexpr float DrawbridgeRaisedAngle = 1.57f;
inline constexpr float DrawbridgeLowerStep = 0.01f;

// The hero's mount, as the profile's LevelFlag holds it.
inline constexpr bool LevelFlagMounted = false;
inline constexpr bool LevelFlagOnFoot = true;
