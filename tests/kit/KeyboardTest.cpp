/*
 * Drives a TKitKeyboard without a window, by key number through SetKey() or with hand-made SDL
 * events, and checks what it then reports. The tests pin a two-stage flow: changes gather until
 * Update() takes them over, and Held, Pressed and Released answer from that snapshot and its
 * predecessor. A check made before Update() therefore sees the older state.
 */
#include "kit/KitKeyboard.h"

#include <gtest/gtest.h>

namespace {

// The event starts zeroed, so fields not set here have a known value; repeat 0 stands for a fresh
// press.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

}  // namespace

TEST(KitKeyboard, PressedAndReleasedAreEdgesBetweenUpdates) {
  TKitKeyboard keyboard;
  keyboard.SetKey(57, true);
  EXPECT_FALSE(keyboard.Held(57));  // nothing is seen before the next update
  keyboard.Update();
  EXPECT_TRUE(keyboard.Held(57));
  EXPECT_TRUE(keyboard.Pressed(57));
  EXPECT_FALSE(keyboard.Released(57));
  // With no change between two updates the key stays held, but its press edge lasts for one update
  // only.
  keyboard.Update();
  EXPECT_TRUE(keyboard.Held(57));
  EXPECT_FALSE(keyboard.Pressed(57));
  keyboard.SetKey(57, false);
  keyboard.Update();
  EXPECT_FALSE(keyboard.Held(57));
  EXPECT_TRUE(keyboard.Released(57));
  keyboard.Update();
  EXPECT_FALSE(keyboard.Released(57));
}

TEST(KitKeyboard, OnlyTheStateAtEachUpdateCounts) {
  TKitKeyboard keyboard;
  // A tap that begins and ends between two polls is never seen.
  keyboard.SetKey(28, true);
  keyboard.SetKey(28, false);
  keyboard.Update();
  EXPECT_FALSE(keyboard.Pressed(28));
  EXPECT_FALSE(keyboard.Held(28));
  // Without updates (a frame fading in) the snapshot and its edges stay as they were.
  keyboard.SetKey(30, true);
  keyboard.Update();
  keyboard.SetKey(30, false);
  EXPECT_TRUE(keyboard.Pressed(30));
  EXPECT_TRUE(keyboard.Held(30));
  keyboard.Update();
  EXPECT_TRUE(keyboard.Released(30));
}

TEST(KitKeyboard, SdlEventsMapToDirectInputNumbers) {
  const std::pair<SDL_Scancode, int> keys[] = {
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_W, 17},     {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_A, 30},    {SDL_SCANCODE_S, 31},      {SDL_SCANCODE_D, 32},
      {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_UP, 200},   {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_DOWN, 208},
  };
  for (const auto& [scancode, code] : keys) {
    EXPECT_EQ(TKitKeyboard::CodeFromScancode(scancode), code) << SDL_GetScancodeName(scancode);
    // A new keyboard for each pair, so a key pressed earlier in the loop cannot make a wrong
    // mapping pass.
    TKitKeyboard keyboard;
    keyboard.HandleEvent(KeyEvent(SDL_KEYDOWN, scancode));
    keyboard.Update();
    EXPECT_TRUE(keyboard.Pressed(code));
  }
  // 0 is the answer for a scancode that has no number here.
  EXPECT_EQ(TKitKeyboard::CodeFromScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

TEST(KitKeyboard, RepeatsForeignEventsAndBadCodesAreIgnored) {
  TKitKeyboard keyboard;
  keyboard.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  keyboard.Update();
  keyboard.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  keyboard.HandleEvent(motion);
  keyboard.Update();
  EXPECT_TRUE(keyboard.Held(17));
  EXPECT_FALSE(keyboard.Pressed(17));  // the repeat is no new press

  // Numbers out of range on either side are dropped when set and read as not held; 256 is queried
  // without being set.
  keyboard.SetKey(-3, true);
  keyboard.SetKey(999, true);
  keyboard.Update();
  EXPECT_FALSE(keyboard.Held(-3));
  EXPECT_FALSE(keyboard.Held(999));
  EXPECT_FALSE(keyboard.Pressed(256));

  // W is still down, since no key-up was sent, so ReleaseAll() must yield an ordinary release edge
  // at the next update.
  keyboard.ReleaseAll();
  keyboard.Update();
  EXPECT_FALSE(keyboard.Held(17));
  EXPECT_TRUE(keyboard.Released(17));
}
