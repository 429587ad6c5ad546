#pragma once
// What the engine needs of the game's profile store: the settings it fills and saves,
// the save at shutdown, the start of a --step run and a few facts for the dump and the
// debug overlay. The game implements it and installs a maker with the engine.
#include <string>

#include "KSSettings.h"

class TKitStateHash;

class TKSProfileStore {
 public:
  virtual ~TKSProfileStore() = default;

  // Writes the store; false when it could not, LastSaveError() then says why.
  virtual bool Save() = 0;
  virtual const std::string& LastSaveError() const = 0;
  // What loading found that the player should be told; empty when all was well.
  virtual const std::string& LoadNotice() const = 0;

  // A --step run: a throwaway profile at the step, the game continued from it; false
  // when there is none and none can be made (a full store).
  virtual bool StartAtStep(int step) = 0;
  // A --step run with --own-profile: the current profile plays on at its step. Why it
  // cannot (no current profile, another step); empty when it can.
  virtual std::string ContinueAtStep(int step) = 0;
  // Saves pretend to succeed and touch no file (a throwaway run without a folder).
  virtual void KeepSavesInMemory() = 0;

  // Feeds every profile, the high scores and the store's run-time fields into a state hash.
  virtual void HashState(TKitStateHash& hash) const = 0;
  // The engine dump's lines on the profiles, each ending in '\n'.
  virtual std::string DumpLines() const = 0;
  // For the overlay: the selected profile's index, the number of profiles, the game type.
  virtual int SelectedIndex() const = 0;
  virtual int Count() const = 0;
  virtual int CurrentGameType() const = 0;

  TKSSettings Settings;
};
