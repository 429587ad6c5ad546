// The game's characters as posable figures: Velmor on foot, his chestnut horse, the
// two together, and the catapult. The animation strips (HeroArt.cpp, RiderArt.cpp,
// CatapultArt.cpp) and the scene pictures (MetaArt.cpp) draw them all through here,
// so the hero looks the same everywhere.
#pragma once

#include "Art.h"

#include <initializer_list>

namespace figure {

struct TPt {
  double X = 0, Y = 0;
};

// The point length away from `from` at an angle measured from straight down
// (positive turns forward, to the right).
TPt Polar(TPt from, double length, double angleFromDown);
// The angle from straight down of the direction from a to b.
double AngleFromDown(TPt a, TPt b);
// A limb: a rounded polyline drawn as a dark outline with the colour inside.
void Limb(cairo_t* cr, std::initializer_list<TPt> points, double width, TRgb colour);
// Two-bone reach from root to target: the first bone's angle (from down) with the
// joint on the forward side when bendForward, else on the back side. Targets out of
// reach are met by the straightened limb pointing at them.
double ReachAngle(TPt root, TPt target, double first, double second, bool bendForward);

namespace hero {
inline constexpr TRgb Skin = Hex(0xf3c9a2);
inline constexpr TRgb SkinShade = Hex(0xd59a72);
inline constexpr TRgb Hair = Hex(0x6b3a1c);
inline constexpr TRgb Cloak = Hex(0x2f63b8);
inline constexpr TRgb CloakLight = Hex(0x5a8fe0);
inline constexpr TRgb CloakDark = Hex(0x1b3a78);
inline constexpr TRgb Tunic = Hex(0xd8c7a0);
inline constexpr TRgb TunicDark = Hex(0xa89068);
inline constexpr TRgb Trousers = Hex(0x5a4030);
inline constexpr TRgb Boot = Hex(0x3a2416);
// Bone lengths at scale 1 (the figure is about 84 px from heel to crown).
inline constexpr double Thigh = 19, Shin = 18, UpperArm = 13, Forearm = 12, Spine = 27;
// How far a planted foot's ankle stands above the ground line.
inline constexpr double AnkleHeight = 3.6;
}  // namespace hero

// Where the sword is: in its scabbard at the hip, or held in the near hand.
enum class TSword { Sheathed, InHand };

// A pose of Velmor facing right. Angles are in radians from straight down, positive
// swinging forward; Lean and Turn are positive when the top goes forward.
struct TPose {
  TPt Hip;                                  // the hip joint
  double Scale = 1;
  double Turn = 0;                          // the whole figure turned round the hip
  double Lean = 0;                          // the torso's lean forward
  double HeadTilt = 0;                      // positive looks up
  double FrontThigh = 0, FrontShin = 0;     // the near leg
  double BackThigh = 0, BackShin = 0;       // the far leg
  double FrontFoot = 0, BackFoot = 0;       // foot pitch from level, positive toe down
  double FrontUpperArm = 0, FrontForearm = 0;
  double BackUpperArm = 0, BackForearm = 0;
  double CloakFlutter = 0;                  // 0..1, how far the cloak's hem lifts
  TSword Sword = TSword::Sheathed;
  double SwordAngle = 0;                    // the blade's direction when in hand
  double Smear = 0;                         // the swept arc behind the blade (radians, signed)
  bool EyesClosed = false;
  bool MouthOpen = false;
  bool HideBackLeg = false;                 // a rider's far leg is behind the horse
};

// Shoulder and hand places of a pose (after Turn), for aiming limbs at things.
TPt FrontShoulder(const TPose& p);
TPt BackShoulder(const TPose& p);
TPt FrontHand(const TPose& p);
// Sets a leg's or an arm's angles so that the ankle or the hand reaches the target.
void ReachFrontFoot(TPose& p, TPt ankle);
void ReachBackFoot(TPose& p, TPt ankle);
void ReachFrontHand(TPose& p, TPt hand);
void ReachBackHand(TPose& p, TPt hand);
// The hip height for standing with straight legs on the ground line.
double StandingHipY(double ground, double scale);

void Velmor(cairo_t* cr, const TPose& p);

// The walking pose at phase t (0..1) of a two-step cycle covering stride pixels, the
// feet planted on the ground while in contact (no sliding at that speed); crouch
// lowers the hip by that share of the leg's length.
TPose WalkPose(double t, double cx, double ground, double scale, double stride = 64, double crouch = 0);

// ---------------------------------------------------------------- the horse

namespace horse {
inline constexpr TRgb Coat = Hex(0xa85a26);
inline constexpr TRgb CoatLight = Hex(0xd9874a);
inline constexpr TRgb CoatDark = Hex(0x6a3414);
inline constexpr TRgb Mane = Hex(0x4a2412);
inline constexpr TRgb Hoof = Hex(0x2a1a10);
// Leg bones at scale 1, the legs' roots below the body's line, and the height of a
// planted fetlock above the ground.
inline constexpr double ForeUpper = 22, ForeLower = 25, HindUpper = 23, HindLower = 26;
inline constexpr double BodyHeight = 54;  // from the ground to the body's line when standing
inline constexpr double FetlockHeight = 8.5;
}  // namespace horse

// A pose of the horse facing right. Legs: near hind, near fore, far hind, far fore.
struct THorsePose {
  TPt Centre;                 // the middle of the body's line (the saddle is above it)
  double Scale = 1;
  double Pitch = 0;           // body turned round Centre, positive nose up
  double Neck = 0;            // head and neck raised (positive) or lowered round the withers
  double Tail = 0;            // tail swing, -1..1
  double Upper[4] = {}, Lower[4] = {};
  bool EyesClosed = false;
};

enum THorseLeg { NearHind, NearFore, FarHind, FarFore };

// The hip and shoulder roots of the legs (after Pitch).
TPt HorseLegRoot(const THorsePose& p, int leg);
// Sets a leg so that its fetlock reaches the target.
void ReachHoof(THorsePose& p, int leg, TPt fetlock);
// A horse standing square on the ground line.
THorsePose HorseStanding(double cx, double ground, double scale);
// The four-beat walk at phase t over stride pixels a cycle, hooves planted in contact.
THorsePose HorseWalk(double t, double cx, double ground, double scale, double stride);

// Draws the horse; returns the saddle's seat. With drawNear false only the far legs,
// tail and body are drawn (nothing is left out; the flag is for riders).
TPt Horse(cairo_t* cr, const THorsePose& p);
// Where the saddle's seat is for a pose (without drawing).
TPt SaddleSeat(const THorsePose& p);

// The rider's pose in the saddle of a horse pose (legs astride, hands on the reins).
TPose RiderPose(const THorsePose& horse, double riderScale);
// Draws horse and rider together (the rider's far leg hidden by the horse).
void Mounted(cairo_t* cr, const THorsePose& horse, const TPose& rider);
// The scene pictures' rider: walking at phase t, at a size s like the old pictures.
void Rider(cairo_t* cr, double t, double cx, double ground, double s);

// ---------------------------------------------------------------- the catapult

namespace wood {
inline constexpr TRgb Light = Hex(0xc98e52);
inline constexpr TRgb Mid = Hex(0x9a6232);
inline constexpr TRgb Dark = Hex(0x5e3818);
}  // namespace wood

// A squared timber from a to b, w wide, with grain.
void Beam(cairo_t* cr, TPt a, TPt b, double w, TRgb light = wood::Light, TRgb dark = wood::Dark);
// The catapult's body centred on (cx, cy) (its wheels' axles lie 44 to either side
// and 60 below), throwing to the right; swing 0 is cocked, 1 thrown.
void CatapultBody(cairo_t* cr, double cx, double cy, double swing, double s = 1);
void CatapultWheel(cairo_t* cr, double cx, double cy, double r);
// The whole catapult as the tutorials show it.
void Catapult(cairo_t* cr, double cx, double cy, double swing, double s);

}  // namespace figure
