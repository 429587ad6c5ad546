#include "FirstRun.h"

// Offsets come from dumps of the game: each screen's controls pop in over about 28
// frames after their command starts, and a scene's fade-in holds the mouse until its
// InTransition clears (the menu's: 224 frames after the ready frame).
const std::vector<TFirstRunStep>& FirstRunSteps() {
  static const std::vector<TFirstRunStep> steps = {
      {10, "move 400 300", ""},
      {12, "text " + kPlayerName, "GuiStartProfileEdit_StartProfileEditEdit"},
      {16, "click 400 400", "GuiStartProfileEdit_StartProfileEditOK"},  // Done: command 13
      {230, "click 657 540", "GuiMenu_MenuOptions"},                    // command 1
      // Drag the music knob from 70 % (x 460) to the middle of its track, slowly enough
      // that the pointer stays on the knob, which plays the test sound on release.
      {270, "move 460 195", "GuiOptions_OptionsTrackBarMusic_Button"},
      {271, "down", ""},
      {272, "move 455 195", ""},
      {273, "move 450 195", ""},
      {274, "move 445 195", ""},
      {275, "move 440 195", ""},
      {276, "move 435 195", ""},
      {277, "move 430 195", ""},
      {278, "move 425 195", ""},
      {279, "move 420 195", ""},
      {280, "move 415 195", ""},
      {281, "move 410 195", ""},
      {282, "move 405 195", ""},
      {283, "move 400 195", ""},
      {285, "up", ""},
      {290, "click 400 360", "GuiOptions_OptionsCustomCursors"},  // command 32
      {300, "click 400 450", "GuiOptions_OptionsDone"},           // command 11
      {330, "click 400 273", "GuiProfiles_ProfilesPanel"},        // the greeting's link: command 8
      {370, "click 400 310", "GuiMyProfiles_MyProfilesCreate"},   // command 16
      {410, "text " + kSecondName, "GuiNewProfileEdit_NewProfileEditEdit"},
      {415, "click 400 400", "GuiNewProfileEdit_NewProfileEditOK"},  // command 12
      {455, "click 380 165", "GuiMyProfiles_MyProfilesListBox"},     // first row
      {461, "click 380 185", "GuiMyProfiles_MyProfilesListBox"},     // second row: the new profile
      {470, "click 400 380", "GuiMyProfiles_MyProfilesDelete"},      // command 15
      {510, "click 280 350", "GuiDeleteProfile_DeleteProfileYES"},   // command 18
      {550, "click 400 450", "GuiMyProfiles_MyProfilesOK"},          // command 14
      {590, "click 400 540", "GuiMenu_MenuPlay"},                    // command 0
      {630, "click 400 330", "GuiPlay_PlayContinue"},                // inactive for a new profile
      {640, "click 400 400", "GuiPlay_PlayNewGame"},                 // command 21
  };
  return steps;
}

std::vector<int> FirstRunCheckOffsets() {
  std::vector<int> offsets;
  for (const TFirstRunStep& step : FirstRunSteps())
    if (!step.Ready.empty()) offsets.push_back(step.Offset - 1);
  for (int extra : {0, 14, 20, 24, 30, 60, 120, 224, 287, 292, 305, 369, 454, 458, 464, 509, 549, 589, 629, 639})
    offsets.push_back(extra);
  for (int o = 641; o <= kFirstRunEndOffset; o += 3) offsets.push_back(o);
  return offsets;
}

std::int64_t FirstProfileReadyFrame(const std::vector<TEngineDump>& dumps) {
  for (const TEngineDump& d : dumps) {
    if (d.Command == 70 && d.Done && d.Shown("GuiStartProfileEdit_StartProfileEditEdit") &&
        d.Shown("GuiStartProfileEdit_StartProfileEditOK"))
      return d.Frame;
  }
  return -1;
}

std::vector<std::string> FirstRunScript(std::int64_t readyFrame) {
  std::vector<std::string> lines{"# a new player's first run"};
  for (const TFirstRunStep& step : FirstRunSteps())
    lines.push_back(std::to_string(readyFrame + step.Offset) + " " + step.Action);
  return lines;
}
