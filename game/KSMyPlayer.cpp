#include "game/KSMyPlayer.h"

#include <exception>
#include <filesystem>

#include "KSGameScreen.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"

namespace {

constexpr const char* PlayerSpriteName = "GameplayPlayer";
constexpr const char* PlayerIniName = "player.ini";
constexpr const char* MountedSetFile = "/player.plm";
constexpr const char* OnFootSetFile = "/player2.plm";
// Every stored speed is the file's "Speed" over ten.
constexpr float SpeedDivisor = 10.0f;

// The engine's container is shared: it is emptied whatever happens.
struct ClearStreams {
  TPackedStreams& Streams;
  ~ClearStreams() { Streams.Clear(); }
};

}  // namespace

TKSMyPlayer::TKSMyPlayer(TSprite* parent) : TKSCameraPlayer(parent) {
  CollideEnabled = true;
  CollideMode = TCollideMode::CollideQuadrangle;
  Angle = 0.0f;
  SetAnimations(TPlayerAnimationSet{}, false);
}

bool TKSMyPlayer::OnFoot() {
  const TProfile* profile = ::Engine != nullptr ? ::Engine->CurrentProfile() : nullptr;
  return profile != nullptr && profile->LevelFlag;
}

float TKSMyPlayer::PatternWidth() const {
  const TKitImage* image = Image();
  return image != nullptr ? static_cast<float>(image->PatternWidth()) : 0.0f;
}

float TKSMyPlayer::PatternHeight() const {
  const TKitImage* image = Image();
  return image != nullptr ? static_cast<float>(image->PatternHeight()) : 0.0f;
}

void TKSMyPlayer::SetAnimations(const TPlayerAnimationSet& set, bool onFoot) {
  for (int k = 0; k < PlayerAnimCount; ++k) {
    AnimImage[k] = set[k].Image;
    AnimFrames[k] = set[k].Frames;
    AnimSpeeds[k] = set[k].Speed;
  }
  const TPlayerSpeeds& speeds = onFoot ? OnFootSpeeds : MountedSpeeds;
  WalkSpeed = speeds.Walk;
  CrouchSpeed = speeds.Crouch;
  HangSpeed = speeds.Hang;
}

void TKSMyPlayer::StartAnim(TPlayerAnim kind, bool looped, bool fromLast, TAnimPlayMode mode) {
  const int start = fromLast ? AnimFrames[kind] - 1 : 0;
  AnimPos = static_cast<float>(start);
  PatternIndex = start;
  SetAnim(AnimImage[kind], 0, AnimFrames[kind], AnimSpeeds[kind], looped, mode);
  DoAnimate = true;
}

void TKSMyPlayer::ChangeAnim(TPlayerAnim kind, bool looped, TAnimPlayMode mode) {
  SetAnim(AnimImage[kind], 0, AnimFrames[kind], AnimSpeeds[kind], looped, mode);
}

void TKSMyPlayer::ClearSupport() {
  SupportLeft = SupportRight = SupportTop = SupportBottom = 0;
  SupportSpare1 = SupportSpare2 = 0;
}

void TKSMyPlayer::SetSupport(int left, int right, int top, int bottom) {
  SupportLeft = left;
  SupportRight = right;
  SupportTop = top;
  SupportBottom = bottom;
}

void TKSMyPlayer::DoMove(float delta) { TKSCameraPlayer::DoMove(delta); }

void TKSMyPlayer::DoCollision(TSprite* other) { TKSCameraPlayer::DoCollision(other); }

void TKSMyPlayer::Win() {}

void TKSMyPlayer::Lose() {}

void TKSMyPlayer::MouseClick() {}

// ---------------------------------------------------------------- animation sets

TPlayerAnimationSet ReadPlayerAnimationSet(const std::string& iniText) {
  const TKSIniFile ini = TKSIniFile::FromText(iniText);
  TPlayerAnimationSet set;
  for (int k = 0; k < PlayerAnimCount; ++k) {
    const TPlayerAnimSection& section = PlayerAnimSections[k];
    TPlayerAnimation& anim = set[k];
    anim.Image = ini.ReadString(section.Section, "ImageName", "nil.level");
    anim.Frames = ini.ReadInteger(section.Section, "Frames", 1);
    const double speed = section.IntegerSpeed ? ini.ReadInteger(section.Section, "Speed", 1)
                                              : ini.ReadFloat(section.Section, "Speed", 1.0);
    anim.Speed = static_cast<float>(speed) / SpeedDivisor;
  }
  return set;
}

bool LoadPlayerAnimationsFrom(TKSMyPlayer& player, const std::string& path, bool onFoot) {
  TPlayerAnimationSet set;
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || ::Engine == nullptr || !::Engine->Streams) return false;
    TPackedStreams& streams = *::Engine->Streams;
    ClearStreams clear{streams};
    streams.LoadFromFile(path);
    std::string text;
    if (!streams.GetStream(PlayerIniName, text)) return false;
    set = ReadPlayerAnimationSet(text);
  } catch (const std::exception&) {
    return false;
  }
  // The set is read whole before the sprite changes.
  player.DoAnimate = false;
  player.AnimPos = 0.0f;
  player.PatternIndex = 0;
  player.SetName(PlayerSpriteName);
  player.SetAnimations(set, onFoot);
  try {
    player.SetImageName(set[AnimStand].Image);
  } catch (const ESpriteError&) {
    // An image missing from the archive leaves the sprite without a picture.
  }
  player.AnimPos = 0.0f;
  player.PatternIndex = 0;
  player.DoAnimate = true;
  return true;
}

bool LoadPlayerAnimations() {
  TKSMyPlayer* player = FindPlayer();
  if (player == nullptr || ::Engine == nullptr) return false;
  const bool onFoot = TKSMyPlayer::OnFoot();
  return LoadPlayerAnimationsFrom(*player, ::Engine->DataDir() + (onFoot ? OnFootSetFile : MountedSetFile), onFoot);
}

TKSMyPlayer* FindPlayer() {
  return ::Engine != nullptr ? FindSpriteAs<TKSMyPlayer>(::Engine->SpriteEngine.get(), PlayerSpriteName) : nullptr;
}
