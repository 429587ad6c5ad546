#pragma once
// The main window: an SDL window whose client area holds one panel, the rectangle the
// device presents the virtual screen into. Headless runs have no window; the panel is
// then the 800 x 600 virtual screen itself. The window's handlers only forward to the
// engine and the GUI.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KSInput.h"
#include "KSInputSource.h"
#include "KSRunOptions.h"
#include "KSScript.h"
#include "KSWindowFit.h"

class TKSEngine;

// A plain filled rectangle in window pixels over the picture (the loading bar).
struct TKSWindowBar {
  bool Visible = false;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

enum class TKSBorderStyle { None, Single };

// What the game registers with a new engine before its start-up (its command table).
using TKSGameInstaller = void (*)(TKSEngine& engine);

class TForm1 {
 public:
  explicit TForm1(TKSRunOptions options, TKSGameInstaller installer = nullptr);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Creates the engine and runs start-up, then the message loop until the window
  // closes or the frame limit is reached; then shuts the engine down. Returns the exit status.
  int Run();

  // Asks the loop to end after the current frame (the window's close).
  void Close() { CloseRequested = true; }
  bool Closing() const { return CloseRequested; }

  bool Headless() const { return Window == nullptr; }
  SDL_Window* SdlWindow() const { return Window; }
  bool Active() const { return ApplicationActive; }

  // Window geometry, in window points (on HiDPI displays a point is several pixels).
  void SetCaption(const std::string& caption);
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetPosition(int left, int top);
  void SetBorderStyle(TKSBorderStyle style);
  // The window's drawable in pixels; headless, the virtual screen.
  TKSSize DrawableSize() const;
  // Usable areas of the attached displays, the primary first (empty headless).
  std::vector<TKSArea> UsableDisplays() const;
  // Puts the window where the place says (a no-op headless).
  void PlaceWindow(const TKSWindowPlace& place);
  // Where the window last was as a window; kept up to date by the window's own
  // move and resize events while it is not full screen.
  TKSWindowPlace WindowedPlace;

  // In drawable pixels, as are the pointer calls below.
  TKSPanel Panel1;
  TKSWindowBar LoadingBar;
  void ApplyPanel();  // tells the device where the panel now is

  // System pointer over the panel: 0 default arrow, -21 hand; hidden when the
  // game draws its own cursor.
  void SetSystemCursor(std::int16_t shape);
  void ShowSystemCursor(bool visible);
  void WarpPointer(int pixelX, int pixelY);
  bool PointerPosition(int& pixelX, int& pixelY) const;

  // Forwarded window events (public so tests and scripts can drive them).
  void FormKeyDown(int key, TKSShiftState shift);
  void FormKeyPress(char32_t ch);
  void Panel1MouseMove(int x, int y);
  void Panel1MouseDown(TKSMouseButton button);
  void Panel1MouseUp(TKSMouseButton button);
  // Alt+Enter and F11: full screen on or off, the settings and the options' box with it.
  void ToggleFullScreen();

  // The parts of Run, for tests that drive the loop themselves.
  void FormCreate();   // creates the engine and runs start-up
  bool Step();         // input, script, one timer idle pass, frame outputs; false once the loop should end
  void FormDestroy();  // shutdown, then frees the engine
  // A player program whose input joins the window's from now on (the game installs it).
  void SetInputSource(std::unique_ptr<TKSInputSource> source) { InputSource = std::move(source); }
  // Applies one input action now, as a script would.
  void Inject(const TKSScriptEvent& event) { ApplyScriptEvent(event); }
  // Before the process is copied (a player program's look-ahead): what was written so far
  // reaches its files, so the copy holds no buffered output of the original's.
  void FlushOutputs();
  // In such a copy: it writes no script, screenshot or dump and stops at no frame limit;
  // the original alone speaks for the run.
  void SilenceOutputs();

  TKSEngine* EngineObject() const { return EngineInstance.get(); }
  const TKSRunOptions& Options() const { return RunOptions; }
  int ExitStatus = 0;

 private:
  void FormResize();
  void TrackPlace(std::uint8_t windowEvent);
  TKSSize WindowSize() const;
  // Window point to drawable pixel and back (they differ on HiDPI displays).
  void PointToDrawable(int x, int y, int& px, int& py) const;
  void DrawableToPoint(int px, int py, int& x, int& y) const;
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void ApplyScriptEvent(const TKSScriptEvent& event);
  void KeyEvent(SDL_Keycode key, bool down, std::uint16_t modifiers);
  void Record(TKSScriptEvent event);
  void FrameOutputs();
  // Whether a screenshot is kept after this frame: headless, only those frames paint.
  bool ScreenshotDue(std::int64_t frame) const;
  // Virtual-screen point to panel pixels (scripts speak in virtual pixels).
  void VirtualToPanel(int vx, int vy, int& px, int& py) const;
  void PanelToVirtual(int px, int py, int& vx, int& vy) const;

  TKSRunOptions RunOptions;
  TKSGameInstaller Installer = nullptr;
  SDL_Window* Window = nullptr;
  bool SdlStarted = false;
  bool ApplicationActive = true;
  bool CloseRequested = false;
  std::unique_ptr<TKSEngine> EngineInstance;
  std::unique_ptr<TKSScriptPlayer> Script;
  std::unique_ptr<TKSScriptRecorder> Recorder;
  std::unique_ptr<TKSInputSource> InputSource;
  std::vector<SDL_Cursor*> Cursors;
  std::int64_t LastOutputFrame = -1;
  // Modifier keys a script holds down, as SDL's modifier mask.
  std::uint16_t ScriptModifiers = 0;
};
