#pragma once
// Where the game's data folder is when --data-dir does not name one.
#include <string>

// data/ beside the executable (the build tree and an unpacked folder), else the
// installed <exe dir>/../<install data dir>; data/ beside it when neither exists, so
// the error names the usual place.
std::string DefaultDataFolder(const std::string& exeDir);
