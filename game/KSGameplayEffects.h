#pragma once
// The particle effects of a level: labels that fly to the HUD, announcements, bursts,
// dust and stars. Positions of camera-bound effects are world pixels; the rest are
// screen pixels.
#include <string>

#include "kit/KitTypes.h"

// Path dust from `from` to `to` (screen) with a floating label at from's world place.
void SpawnPointsLabel(TKitPoint from, TKitPoint to, const std::string& text);
void SpawnEnergyLabel(TKitPoint from, TKitPoint to, const std::string& text);
void SpawnStonesLabel(TKitPoint from, TKitPoint to, const std::string& text);
void SpawnLifeLabel(TKitPoint from, TKitPoint to, const std::string& text);

// Dim, a text bomb, fireworks and the picture "special_item<n>.level".
void ShowSpecialItem(const std::string& text, int n);
// Dim, two text bombs (title over line) and fireworks.
void ShowPraise(const std::string& title, const std::string& line);

void SpawnHorseshoeSpring(const std::string& image, float x, float y);
void SpawnEnemyHit(float x, float y);
void SpawnDebris(float x, float y);
void SpawnLandingDust(float x, float y);
void SpawnClimbDust(float x, float y);
void SpawnButtonStars(float x, float y);
void SpawnPoisonStars(float x, float y);
void SpawnDarkWaterBurst(float x, float y);
// A bubble rising from dark water at world (x, y) drawn at Z z.
void SpawnBubble(float x, float y, int z);
