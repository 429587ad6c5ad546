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

// A text file describing the engine at the end of a frame: a header (frame, state hash, command and
// its tick, Paused, InTransition, profile), then one line per top-level sprite in draw
// order: name, class, X, Y, Z, visible, alpha.
// The header's "hash": 16 hex digits over what decides the game's future (command, Paused,
// the random generator, camera, pointer, profiles, physics bodies, the whole sprite tree).
std::string EngineStateHash(const TKSEngine& engine);
bool WriteEngineDump(const TKSEngine& engine, const std::string& path);
std::string EngineDump(const TKSEngine& engine);
