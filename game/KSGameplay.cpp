#include "game/KSGameplay.h"

std::string LevelFilePath(const std::string& dataDir, int gameType, int progress) {
  return dataDir + "/maps/level" + std::to_string(gameType) + "-" + std::to_string(progress) + ".ksc";
}

TKSGameplay::TKSGameplay(TSprite* parent) : TKSGameFrame(parent) {}
TKSGameplay::~TKSGameplay() = default;
void TKSGameplay::DoMove(float delta) { TKSGameFrame::DoMove(delta); }
void TKSGameplay::Kill() { TKSGameFrame::Kill(); }
void TKSGameplay::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
}
bool TKSGameplay::LoadLevel(const std::string& /*fileName*/) { return false; }
int TKSGameplay::FindSpriteIndex(const std::string& /*name*/) const { return -1; }
int TKSGameplay::AddBoxName(const std::string& name) {
  BoxNames.push_back(TBoxNames{name});
  return BoxNameCount++;
}
void TKSGameplay::SetRainMode(bool on) { RainMode = on; }
TKSMyPlayer* TKSGameplay::Player() const { return nullptr; }
void TKSGameplay::CreateLevelSprites() {}
void TKSGameplay::PanBackground() {}
void TKSGameplay::RainStep() {}
void TKSGameplay::DropRainItem(int /*collideType*/) {}
void TKSGameplay::ReleaseLevelObjects() {}
