#pragma once
// The hero's contact rules: what touching a level object does — pick-ups and triggers,
// damage, the release trigger, and the platform work (landing, walls, hanging bars,
// trampolines, ledges).
class TKSMyPlayer;
class TSprite;

// Runs the rules for one overlapping sprite; only a live, active TBox that takes part in
// contacts counts, and only while the engine runs and the frame "GamePlay" exists.
void ApplyPlayerContacts(TKSMyPlayer& player, TSprite* other);

enum class TSupportKind { Ground, Bar };

// The hero has walked (on the ground) or hang-walked (under a bar) off his support: when
// another piece of the same kind lies level with it at his place (pieces side by side),
// that piece becomes his support and true is returned; he does not fall at the joint.
bool StepOntoLevelSupport(TKSMyPlayer& player, TSupportKind kind);
