#pragma once
// The gameplay frame "GamePlay": one platform level. It is the sky sprite, builds the
// level from its file, pans the background, runs the item rain of bonus levels, fades
// the level out and releases everything the level made.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KSGameFrame.h"
#include "game/KSBoxNames.h"

class TKitStateHash;

class TBox;
class TKSMyPlayer;

struct TKSIntPoint {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const TKSIntPoint&, const TKSIntPoint&) = default;
};

// Names of the sprites the gameplay makes beside its level objects.
inline constexpr const char* GameplayFrameName = "GamePlay";
inline constexpr const char* GameplayPlayerName = "GameplayPlayer";
inline constexpr const char* GameplayHorseName = "GameplayHorse";
inline constexpr const char* GameplayWeaponName = "GameplayWeapon";
inline constexpr const char* GameplayWeaponBodyName = "GameplayWeaponBody";
inline constexpr const char* GameplayHudName = "GameplayHud";
inline constexpr const char* GameplayBackgroundName = "GameplayBackground";
inline constexpr const char* GameplayStatisticsName = "GameplayStatistics";
inline constexpr const char* RainItemPrefix = "GameBall";

// The bonus level's item rain.
inline constexpr int RainItemCount = 41;

// "data/maps/level<gameType>-<progress>.ksc" under the data folder.
std::string LevelFilePath(const std::string& dataDir, int gameType, int progress);

class TKSGameplay : public TKSGameFrame, public TKSBoxNameList {
 public:
  // Builds the hero, the weapon, the horse, the HUD and the background, then the level
  // of the current profile's step. A level that cannot be built leaves LoadError set
  // and no level object behind (see LevelLoaded).
  explicit TKSGameplay(TSprite* parent);
  ~TKSGameplay() override;

  void DoMove(float delta) override;
  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameplay"; }
  void HashState(TKitStateHash& hash) const override;

  // Builds the level of that file aside and adds it only when all of it stands. False,
  // with LoadError naming the file and the fault (also written to standard error), when
  // the file is missing or unsound; the world and the sprite tree are then untouched.
  bool LoadLevel(const std::string& fileName);
  bool LevelLoaded() const { return LoadError.empty(); }

  // Index in the sprite engine's children of the last sprite of exactly that name; -1.
  int FindSpriteIndex(const std::string& name) const;
  // On: the 41 rain items are made (once) and the frame drops them while it runs.
  void SetRainMode(bool on);

  // The hero, nullptr when it does not exist.
  TKSMyPlayer* Player() const;

  bool RainMode = false;
  int RoadLength = 0;
  TKSIntPoint EndPoint;
  TKSIntPoint StartPoint;
  std::string BackgroundImage;  // loaded into the image list for this level
  std::string LoadError;

 private:
  void CreateLevelSprites();
  // The start marker puts the hero (and, before the mounted steps, his horse) in place.
  void PlaceHero(const TBox& marker, int progress);
  // A --step start that asks for the other mount gets it where the step allows it.
  void ApplyRequestedMount(int progress);
  // Runs action on every live level object named in BoxNames (all of a shared name).
  void ForEachLevelObject(const std::function<void(TBox&)>& action) const;
  void PanBackground();
  void RainStep();
  void DropRainItem(int collideType);
  void ReleaseLevelObjects();
};


// What a finished level gives the profile.
struct TLevelResult {
  int Score = 0;
  int Energy = 0;
  int LivesCollected = 0;
  int StonesCollected = 0;
  bool Mounted = false;     // the hero finished on his horse
  bool BonusLevel = false;  // the frame ran in rain mode
};
inline constexpr int MountedFinishBonus = 100;

struct TProfile;
// A won level: points (score, remaining energy, the mounted bonus), lives, stones, the
// next step, and one more completed level unless it was a bonus level.
void BookWonLevel(TProfile& profile, const TLevelResult& result);
// A lost level: the lives picked up are kept and one life is lost.
void BookLostLevel(TProfile& profile, int livesCollected);
// The command after the won level's dialog: the end scene after steps 49 and 98 (the
// profile's Progress already moved on), else the map.
std::uint8_t CommandAfterWin(int progress);
// The command after the lost level's dialog: game over when no life is left, else the
// step once more.
std::uint8_t CommandAfterLoss(int lifes);
