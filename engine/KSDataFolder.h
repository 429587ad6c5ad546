#pragma once
// Where the game's data folder and its save folder are when the command line names neither.
#include <string>

// data/ beside the executable (the build tree and an unpacked folder), else the
// installed <exe dir>/../<install data dir>; data/ beside it when neither exists, so
// the error names the usual place.
std::string DefaultDataFolder(const std::string& exeDir);

// What the save folder is chosen from; empty strings are unknown.
struct TSaveFolderSources {
  std::string XdgDataHome;  // $XDG_DATA_HOME
  std::string Home;         // $HOME
  std::string PasswdHome;   // the user's home folder in the password database
};

// The process's environment and its user's password entry.
TSaveFolderSources CurrentSaveFolderSources();

// "<data home>/Sentinel of Marisol": the data home is $XDG_DATA_HOME, else
// $HOME/.local/share, else <password database home>/.local/share; only absolute paths
// count. Empty when no home is known: the caller reports it, and never falls back to a
// folder that may be shared or not writable (such as the executable's).
std::string DefaultSaveFolder(const TSaveFolderSources& sources);
