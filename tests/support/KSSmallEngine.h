// A small headless engine for the unit tests of controls, particles and the hero: a
// software device, canvas, image list, font list and sprite engine, the game installed,
// and helpers that add plain pictures and the fixed-pitch test font. It is the global
// engine while it lives.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "KSEngine.h"
#include "KSUnit1.h"

// Every glyph of the test font advances this far; a line is this high.
constexpr float TestGlyphAdvance = 10.0f;
constexpr float TestLineHeight = 20.0f;

class TSmallEngine {
 public:
  explicit TSmallEngine(const TKSRunOptions& options);
  ~TSmallEngine();
  TSmallEngine(const TSmallEngine&) = delete;
  TSmallEngine& operator=(const TSmallEngine&) = delete;

  // A picture of one colour (ARGB), width x height a pattern, patterns side by side.
  void AddPicture(const std::string& name, int width, int height, std::uint32_t argb, int patterns = 1);
  // The test font drawn with the picture "test.font", as both the big and the small
  // font: printable ASCII and the extra code points, all of one pitch.
  void LoadTestFont(std::initializer_list<int> extraGlyphs = {});

  TForm1 Form;
  TKSEngine EngineObject;
};

// Headless run options (with a seed when one is given).
TKSRunOptions SmallEngineOptions(std::optional<std::uint32_t> seed = std::nullopt);
