#pragma once
// The diagnostic overlay the engine's frame step draws while the user mode is off.
class TKSEngine;

void DrawDiagnosticOverlay(const TKSEngine& engine);
