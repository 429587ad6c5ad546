#pragma once
// The high-score table's rules: where a score enters and how a row reads.
#include <span>
#include <string>

#include "game/KSProfiles.h"

inline constexpr int HighScoreCount = TKSProfiles::HighScoreCount;

// Puts (name, points) at the best place whose points are lower, moving the entries
// below one place down (the last drops out). Returns that index, or -1 when points
// beat no entry (the table is then unchanged).
int EnterHighScore(std::span<THighScore> table, const std::string& name, int points);

// "rank. name   points", rank counted from 1.
std::string HighScoreLine(int index, const THighScore& entry);
