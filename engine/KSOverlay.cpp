/*
 * Writes the engine's running figures as a column of text, or just the frame rate when OnlyFPS is
 * set. DrawDiagnosticOverlay looks up the small font, hands it to a TOverlayWriter and reads the
 * services straight from the engine. A service that is not there leaves its labels without
 * figures, so the overlay also works with parts of the engine absent. Without the font nothing is
 * drawn.
 */
#include "KSOverlay.h"

#include <string>

#include "KSEngine.h"
#include "KSProfileStore.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/KitTimer.h"
#include "kit/Sprites.h"
#include "physics/KSPhysicsWorld.h"
#include "sound/KSSoundEngine.h"

namespace {

constexpr TKitColor OverlayTop = KitColor(192, 255, 192);
constexpr TKitColor OverlayBottom = KitColor(64, 255, 64);
constexpr float OverlayX = 5.0f;

// Holds the font at scale 1 for as long as it lives and puts the old scale back in its destructor,
// so the early return for the frame rate alone restores it too. The font must outlive the writer.
class TOverlayWriter {
 public:
  explicit TOverlayWriter(TKitFont& font) : Font(font), SavedScale(font.Scale) { Font.Scale = 1.0f; }
  ~TOverlayWriter() { Font.Scale = SavedScale; }
  TOverlayWriter(const TOverlayWriter&) = delete;
  TOverlayWriter& operator=(const TOverlayWriter&) = delete;

  void Line(float x, float y, const std::string& text) { Font.Draw(text, x, y, OverlayTop, OverlayBottom, 1.0f); }
  void Line(float y, const std::string& text) { Line(OverlayX, y, text); }
  // A figure line; without the service behind it only the label is shown.
  template <typename T>
  void Figure(float y, const std::string& label, bool known, T value) {
    // The caller computes the value before known is looked at, which is why the calls below pass 0
    // for a missing service instead of reading through a null pointer.
    Line(y, known ? label + std::to_string(value) : label);
  }

 private:
  TKitFont& Font;
  float SavedScale;
};

}  // namespace

void DrawDiagnosticOverlay(const TKSEngine& engine) {
  if (engine.Fonts == nullptr) return;
  TKitFont* font = engine.Fonts->Font(engine.SmallFont);
  if (font == nullptr) return;
  TOverlayWriter out(*font);
  const bool timer = engine.Timer != nullptr;
  const int frameRate = timer ? engine.Timer->FrameRate() : 0;
  if (engine.OnlyFPS) {
    // Alone, the frame rate sits at (3, 17), off the column of the full overlay.
    out.Line(3.0f, 17.0f, timer ? "FPS: " + std::to_string(frameRate) : std::string("FPS: "));
    return;
  }
  // Rows are fixed: 15 pixels between lines of a section, 30 from a section's last line to the
  // next heading, as in 65 to 95. A line added in the middle means moving the ones below it.
  out.Line(5, "KESTREL FRAMEWORK 0.5");
  out.Line(35, "[GENERAL]");
  out.Figure(50, "FPS: ", timer, frameRate);
  if (engine.Device != nullptr) {
    // Only a depth of 16 is told apart; other values read as 32.
    out.Line(65, "Resolution: " + std::to_string(engine.Device->Width) + " x " + std::to_string(engine.Device->Height) +
                     (engine.Device->BitDepth == 16 ? " x 16" : " x 32"));
  } else {
    out.Line(65, "Resolution: ");
  }
  const TKSSoundEngine* sound = engine.SoundEngine.get();
  out.Line(95, "[SOUND SYSTEM]");
  out.Figure(110, "Music Volume: ", sound != nullptr, sound != nullptr ? sound->MusicVolume : 0);
  out.Figure(125, "Fx Volume: ", sound != nullptr, sound != nullptr ? sound->FxVolume : 0);
  out.Figure(140, "Items: ", sound != nullptr, sound != nullptr ? sound->Count() : 0);
  out.Figure(155, "FadeInterval: ", sound != nullptr, sound != nullptr ? sound->FadeInterval : 0);
  out.Line(185, "[SPRITE ENGINE]");
  const TSpriteEngine* sprites = engine.SpriteEngine.get();
  out.Figure(200, "Sprites: ", sprites != nullptr, sprites != nullptr ? sprites->Count() : 0);
  const TPhysicsWorld* world = engine.World.get();
  out.Line(230, "[PHYSICS ENGINE]");
  out.Figure(245, "Bodies: ", world != nullptr, world != nullptr ? world->Bodies()->Count() : 0);
  out.Figure(260, "Joints: ", world != nullptr, world != nullptr ? world->Joints()->Count() : 0);
  out.Figure(275, "Arbiters: ", world != nullptr, world != nullptr ? world->Arbiters()->Count() : 0);
  out.Line(305, "[IMAGES]");
  out.Figure(320, "Images: ", engine.Images != nullptr, engine.Images != nullptr ? engine.Images->Count() : 0);
  out.Line(350, "[CURSOR]");
  out.Figure(365, "X: ", sprites != nullptr, sprites != nullptr ? sprites->MouseX : 0);
  out.Figure(380, "Y: ", sprites != nullptr, sprites != nullptr ? sprites->MouseY : 0);
  out.Line(410, "[PROFILES]");
  const TKSProfileStore* profiles = engine.Profiles.get();
  if (profiles != nullptr) {
    // The index is printed as it comes, without adding 1, so index 0 of three profiles reads 0/3.
    out.Line(425, "Profile: " + std::to_string(profiles->SelectedIndex()) + "/" + std::to_string(profiles->Count()));
  } else {
    out.Line(425, "Profile: ");
  }
  out.Figure(440, "Game Type: ", profiles != nullptr, profiles != nullptr ? profiles->CurrentGameType() : 0);
  out.Line(470, "ESC to exit.");
}
