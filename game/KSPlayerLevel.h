#pragma once
// What the hero needs of the level around him: the frame, the horse, the weapon, the
// level objects' names and the sounds, each lookup tolerating absence.
#include <functional>
#include <string>

class TKSCameraSprite;
struct TKSColor3;
class TKSMyPlayer;
class TSprite;

// The frame "GamePlay" runs the item rain (a bonus level).
bool IsRainMode();
// The current profile's step is a bonus level (LevelKind 2).
bool IsBonusLevel();
// Every existing level object named in the frame's list.
void ForEachLevelObject(const std::function<void(TSprite&)>& visit);

// The end of a level: the level objects fade out towards shade, the frame to white.
void FadeOutLevel(const TKSColor3& shade);
// The mounted finish bonus: the announcement, its sound and the points.
void AwardTeamBonus(TKSMyPlayer& player);
// The tally "GameplayStatistics", won or lost.
void CreateStatistics(bool won);

// The horse "GameplayHorse", nullptr when there is none.
TKSCameraSprite* FindHorse();
// (x, y) lies strictly inside the horse's world rectangle: its position ± its pattern
// width / widthDivisor and ± half its pattern height.
bool InsideHorse(const TKSCameraSprite& horse, float x, float y, float widthDivisor);

// The horse stands where the hero is, facing his way, visible, its screen place updated.
void PlaceHorse(TKSCameraSprite& horse, const TKSMyPlayer& player);

// The weapon's reach goes back to 0 (a new swing or a jump).
void SetWeaponReachZero();
// A new swing: reach and swing counter 0; variant >= 0 is the standing attack's choice.
void StartWeaponSwing(int variant);

// The effect sounds: play once, whether it plays, stop it. Without a sound engine
// nothing happens.
void PlayPlayerSound(const std::string& name);
bool PlayerSoundPlaying(const std::string& name);
void StopPlayerSound(const std::string& name);
