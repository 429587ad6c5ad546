/*
 * Inserts a score into a ranked table in place and formats one entry as a display row.
 */
#include "game/KSHighScoreEntry.h"

int EnterHighScore(std::span<THighScore> table, const std::string& name, int points) {
  const int size = static_cast<int>(table.size());
  for (int place = 0; place < size; ++place) {
    // Equal points keep their place: in a table of 50, 30, 10, a new 30 enters at index 2.
    if (table[static_cast<std::size_t>(place)].Points >= points) continue;
    for (int below = size - 1; below > place; --below) {
      table[static_cast<std::size_t>(below)] = table[static_cast<std::size_t>(below - 1)];
    }
    table[static_cast<std::size_t>(place)].Name = name;
    table[static_cast<std::size_t>(place)].Points = points;
    return place;
  }
  return -1;
}

std::string HighScoreLine(int index, const THighScore& entry) {
  return std::to_string(index + 1) + ". " + entry.Name + "   " + std::to_string(entry.Points);
}
