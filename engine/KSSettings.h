#pragma once
// The settings the engine runs with: display flags, cursors and volumes. The game's
// profile store fills them from the save and writes them back; the engine only reads
// and changes the values.
#include "KSWindowFit.h"

struct TKSSettings {
  bool Fullscreen = true;
  bool VSync = true;
  bool Widescreen = false;
  bool DirectX9 = false;       // not saved: probed at every load
  bool CustomCursors = false;
  bool Options = false;        // restarted from the options dialog
  int MusicVol = 75;
  int FxVol = 4000;
  // The game window's place between runs; not known until a run with a window saves it.
  TKSWindowPlace WindowPlace;

  bool operator==(const TKSSettings&) const = default;
};
