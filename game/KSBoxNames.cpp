/*
 * Stores names in an array sized in whole blocks, while BoxNameCount tells how many entries are in
 * use.
 */
#include "game/KSBoxNames.h"

int TKSBoxNameList::AddBoxName(const std::string& name) {
  // Rounds up: a count of 511 still needs one block, 512 needs two.
  const auto blocks = static_cast<std::size_t>((BoxNameCount + 1 + BoxNameBlock - 1) / BoxNameBlock);
  if (BoxNames.size() < blocks * BoxNameBlock) BoxNames.resize(blocks * BoxNameBlock);
  BoxNames[static_cast<std::size_t>(BoxNameCount)].Name = name;
  return BoxNameCount++;
}

void TKSBoxNameList::ClearBoxNames() {
  BoxNames.clear();
  BoxNameCount = 0;
}
