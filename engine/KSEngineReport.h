#pragma once
// What the engine tells people: error reports, and the state dump that scenario tests
// and people debugging the game read.
#include <SDL.h>

#include <string>

class TKSEngine;

// Standard error always; a message box as well when there is a window.
void ReportError(const std::string& message, SDL_Window* window);
// What the player is told when a record of the game's data is damaged.
std::string DataFaultMessage(const std::string& fault);

// A text file describing the engine at the end of a frame: a header (frame, command and
// its tick, Paused, InTransition, profile), then one line per top-level sprite in draw
// order: name, class, X, Y, Z, visible, alpha.
bool WriteEngineDump(const TKSEngine& engine, const std::string& path);
std::string EngineDump(const TKSEngine& engine);
