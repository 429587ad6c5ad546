#pragma once
// The game's command table: what every command of the sequencer does at each tick, and
// the scenes it creates. The engine runs the ticks; the game registers the table.
#include <memory>

#include "KSCommandIds.h"

class TKSEngine;

// The table of every command, acting on `engine`.
std::unique_ptr<TKSCommandTable> MakeGameCommands(TKSEngine& engine);

// Registers the game with a new engine before its start-up runs.
void InstallGame(TKSEngine& engine);

// Particle bursts the table starts, shared with the scenes that show them again.
void SpawnMagicDust();        // three dust emitters circling the screen's centre
void SpawnTrophyFireworks();  // a burst at the screen's centre

// Trophy i (1..8) is due when the profile's Points exceed entry i - 1.
inline constexpr int TrophyThresholds[8] = {3000, 10000, 15000, 20000, 25000, 30000, 40000, 50000};
