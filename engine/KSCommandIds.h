#pragma once
// The vocabulary of screen changes: every command the sequencer runs, by the number
// buttons, scenes and saved scripts know it by. Numbers without a name do nothing.
#include <cstdint>

enum TKSCommand : std::uint8_t {
  // Main menu and its dialogs.
  CmdShowPlay = 0,
  CmdShowOptions = 1,
  CmdShowOptionsCredits = 3,
  CmdShowExit = 4,
  CmdShowCredits = 5,           // from the high scores after the journey
  CmdCloseOptionsCredits = 6,
  CmdShowCreditsHint = 7,       // the credits' OK leads to the last hint
  CmdShowMyProfiles = 8,
  CmdQuit = 9,
  CmdCancelExit = 10,
  CmdCloseOptions = 11,
  // Profiles.
  CmdCreateProfile = 12,
  CmdCreateFirstProfile = 13,
  CmdCloseMyProfiles = 14,
  CmdAskDeleteProfile = 15,
  CmdShowNewProfile = 16,
  CmdRetryNewProfile = 17,
  CmdDeleteProfile = 18,
  CmdCancelDeleteProfile = 19,
  // Leaving the menu for the journey.
  CmdContinueJourney = 20,
  CmdNewGame = 21,
  CmdConfirmNewGame = 22,
  CmdCancelNewGame = 23,
  CmdCloseTutorial = 24,
  CmdCloseTutorialBonus = 25,
  CmdTutorialCheck = 26,
  CmdTutorialBonusCheck = 27,
  // Options.
  CmdToggleFullscreen = 28,
  CmdToggleWidescreen = 30,
  CmdToggleCustomCursors = 32,
  CmdCancelRestart = 33,
  CmdRestart = 34,
  // Progress map and stories.
  CmdLeaveMapToStep = 35,
  CmdLeaveMapToMenu = 36,
  CmdShowMapHighScores = 37,
  CmdCloseMapHighScores = 38,
  CmdCloseStory = 39,
  CmdCloseStory2 = 40,
  // In a level or a catapult stage.
  CmdPause = 45,
  CmdReady = 46,
  CmdAskBackToMenu = 47,
  CmdResume = 48,
  CmdLeaveLevel = 49,
  CmdCancelBackToMenu = 50,
  CmdLevelLost = 51,
  CmdLeaveGameOver = 52,
  CmdMenuAfterJourney = 53,
  CmdLevelWon = 54,
  CmdCloseGameEnd = 55,
  CmdCloseHint1 = 56,           // 56..61 close hints 1..6
  CmdCloseHint6 = 61,
  CmdCloseCreditsHint = 62,
  CmdCloseHint8 = 63,
  CmdCloseHighScores = 64,
  CmdMenuWithHighScores = 65,
  // Scenes.
  CmdSceneStarted = 66,         // a scene's fade-in ends here: nothing more to do
  CmdSplash = 67,
  CmdLogo = 68,
  CmdLoading = 69,
  CmdFirstStart = 70,
  CmdMainMenu = 71,
  CmdStory = 72,
  CmdStory2 = 73,
  CmdRecordTrophy = 74,
  CmdTutorial = 75,
  CmdTutorialBonus = 76,
  CmdProgressMap = 77,
  CmdStartLevel = 78,
  CmdStartCatapult = 79,
  CmdShowLose = 80,
  CmdGameOver = 81,
  CmdShowWin = 82,
  CmdGameEnd = 83,
};

// The table of commands the game registers with the engine (see TKSEngine::InstallCommands).
class TKSCommandTable {
 public:
  virtual ~TKSCommandTable() = default;
  // Runs the engine's current command at its current tick.
  virtual void Run() = 0;
};
