#pragma once
// The hero's input rules: keys and the pending mouse command turned into states,
// animations and walking, in their fixed order.
#include <initializer_list>

#include "kit/KitKeyboard.h"

class TKSMyPlayer;

// The keys as the rules see them; without a keyboard nothing is held.
struct TPlayerKeys {
  const TKitKeyboard* Keyboard = nullptr;

  bool Held(int key) const { return Keyboard != nullptr && Keyboard->Held(key); }
  bool Pressed(int key) const { return Keyboard != nullptr && Keyboard->Pressed(key); }
  bool Released(int key) const { return Keyboard != nullptr && Keyboard->Released(key); }
  bool AnyHeld(std::initializer_list<int> keys) const {
    for (int key : keys) {
      if (Held(key)) return true;
    }
    return false;
  }
};

// One tick of the input rules (the input stage after the pause and final-state test).
void RunPlayerInputRules(TKSMyPlayer& player, const TPlayerKeys& keys);
