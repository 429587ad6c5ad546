#pragma once
// Text helpers of the GUI controls: UTF-8 code-point editing and measuring or drawing
// with one of the engine's fonts at a given scale.
#include <cstddef>
#include <string>
#include <string_view>

#include "gui/KSGuiStyle.h"

// Number of code points of UTF-8 text.
int GuiCodePointCount(std::string_view text);
// Byte offset of code point index (clamped to 0 .. count).
std::size_t GuiCodePointOffset(std::string_view text, int index);
// The first count code points.
std::string GuiCodePointPrefix(std::string_view text, int count);
// Code point index (0-based) as UTF-8 text; empty when out of range.
std::string GuiCodePointAt(std::string_view text, int index);

// Measures with the engine's font fontIndex at scale (the font's own scale is left as it
// was). A missing font measures 0.
float GuiTextWidth(int fontIndex, std::string_view text, float scale);
float GuiTextHeight(int fontIndex, std::string_view text, float scale);
// Draws text with its top-left at (x, y) at scale; alpha 0..1. A missing font draws nothing.
void GuiDrawText(int fontIndex, std::string_view text, float x, float y, float scale, const TKSColorPair& color,
                 float alpha);
