#pragma once
// The names of a scene's level objects in file order: the platform level's and the
// catapult stage's list alike, its capacity kept at whole blocks of 512 entries, and the
// walk over the objects it names.
#include <string>
#include <vector>

#include "KSGameScreen.h"

struct TBoxNames {
  std::string Name;
};

class TKSBoxNameList {
 public:
  static constexpr int BoxNameBlock = 512;

  // Appends a name, growing the array in whole blocks of BoxNameBlock; its index.
  int AddBoxName(const std::string& name);
  // No names any more.
  void ClearBoxNames();
  // visit(object) for each entry whose name finds a live sprite of class T (the first of
  // that name), in the list's order: a name listed twice is visited twice.
  template <typename T, typename TVisit>
  void ForEachNamed(const TSpriteEngine* sprites, TVisit&& visit) const {
    for (int i = 0; i < BoxNameCount; ++i) {
      if (T* object = FindSpriteAs<T>(sprites, BoxNames[static_cast<std::size_t>(i)].Name)) visit(*object);
    }
  }

  std::vector<TBoxNames> BoxNames;
  int BoxNameCount = 0;
};
