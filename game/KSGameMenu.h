#pragma once
// The main-menu background ("GameMenu"): the menu picture, the title "Game_Title" in
// the game's language and three butterflies.
#include "KSGameFrame.h"

#include <string>

class TKSButterfly;

// Sets up butterfly index (0..2) of the menu's three: picture, animation, turn and path
// speeds, path area and fade-in. The end scene's butterflies are the same three.
void SetUpSceneButterfly(TKSButterfly& butterfly, int index);

class TKSGameMenu : public TKSGameFrame {
 public:
  static constexpr const char* TitleSprite = "Game_Title";
  static constexpr const char* ButterflyNames[3] = {"GameMenu_Butterfly1", "GameMenu_Butterfly2",
                                                    "GameMenu_Butterfly3"};

  explicit TKSGameMenu(TSprite* parent);

  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameMenu"; }

 private:
  void CreateTitle();
  void CreateButterflies();
  std::string TitleImage;
};
