#pragma once
// Playing with the mouse alone: a click becomes the hero's pending command, every tick
// the command is re-aimed at the click point or the chosen target, and a hint beside
// the cursor tells what a click would do.
#include <string>

class TKSMyPlayer;

// Clicks and hints above this screen y fall on the HUD band and are not for the hero.
constexpr float HudBandHeight = 100.0f;

// A left click at the cursor's position.
void HandleMouseClick(TKSMyPlayer& player);
// The message identifier of the hint for the cursor at world (ux, uy).
std::string MouseHintFor(const TKSMyPlayer& player, float ux, float uy);
// Shows the translated hint while the cursor is below the HUD band, hides it otherwise.
void UpdateMouseHint(const TKSMyPlayer& player);
// Turns the pending command towards the click point, the attack target or the cursor.
void ReaimMouseCommand(TKSMyPlayer& player);
