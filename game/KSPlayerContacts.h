#pragma once
// The hero's contact rules: what touching a level object does — pick-ups and triggers,
// damage, the release trigger, and the platform work (landing, walls, hanging bars,
// trampolines, ledges).
class TKSMyPlayer;
class TSprite;

// Runs the rules for one overlapping sprite; only a live, active TBox that takes part in
// contacts counts, and only while the engine runs and the frame "GamePlay" exists.
void ApplyPlayerContacts(TKSMyPlayer& player, TSprite* other);

// The hero on the ground has walked off his support: when another piece he can land on
// lies level with it under him (ground made of pieces side by side), that piece becomes
// his support and true is returned; he does not fall at the joint.
bool StepOntoLevelGround(TKSMyPlayer& player);
