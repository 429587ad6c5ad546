/*
 * Owns the window, the engine and the frame loop, and leads input from SDL, a script and an
 * optional input source into the same handlers. Run creates the engine, repeats Step until a close
 * is requested, then shuts the engine down. Each step gathers input for the coming frame, lets the
 * engine's timer run, and writes the screenshots and dumps that are due. Pointer positions pass
 * through window points, drawable pixels, panel pixels and the game's virtual pixels, with a
 * conversion between neighbours. A headless run has no window, and the window methods then do
 * nothing or answer from the panel or the device.
 */
#include "KSUnit1.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>

#include "KSEngine.h"
#include "KSEngineReport.h"
#include "KSFullscreen.h"
#include "KSGameScreen.h"
#include "KSNotice.h"
#include "kit/KitArchive.h"
#include "gui/KSBasicGUI.h"
#include "gui/KSCheckBox.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitKeyboard.h"
#include "kit/KitTimer.h"
#include "kit/Sprites.h"
#include "KSProfileStore.h"

namespace {

// Sprite name by which ToggleFullScreen finds the options box. If the lookup finds nothing, no box
// is updated.
constexpr const char* kFullscreenBox = "GuiOptions_OptionsFullscreen";

// Alt+Enter or F11: the desktop's usual keys for full screen.
bool FullScreenKey(SDL_Keycode key, std::uint16_t modifiers) {
  // Either Alt key counts, and so does the keypad's Enter; Enter without Alt stays an ordinary
  // key.
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

// The modifier a key is, as SDL's mask; 0 for every other key.
std::uint16_t ModifierOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    default: return 0;
  }
}

// Window virtual-key numbers the GUI's edit boxes test.
int VirtualKey(SDL_Keycode key) {
  // Left and right modifiers share one number, as do the two Enter keys. Letters and digits are
  // computed below: SDLK_c is 'A' + 2, which is 67. A key without a number gives 0.
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_DELETE: return 46;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  return 0;
}

// Characters the window system delivers as typed characters besides printable text.
char32_t ControlCharacter(SDL_Keycode key) {
  // SDL's text events carry printable text only, so KeyEvent sends these characters itself after
  // the key-down.
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
  }
}

TKSShiftState ShiftFrom(std::uint16_t mod) {
  return TKSShiftState{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

}  // namespace

// Starts SDL and opens the script and the recording, but leaves the engine to FormCreate. A script
// that cannot be read or a recording that cannot be written therefore throws before any engine
// exists.
TForm1::TForm1(TKSRunOptions options, TKSGameInstaller installer)
    : RunOptions(std::move(options)), Installer(installer) {
  // The override priority makes the dummy driver win over a video driver named in the environment.
  if (RunOptions.Headless) {
    // No display is needed: drawing goes to memory.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  } else {
    // A window needs the video subsystem; an audio failure is handled by the sound engine.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    // Lets the destructor call SDL_Quit only when SDL_Init succeeded here.
    SdlStarted = true;
    // The picture is scaled into whatever size the player gives the window; on a HiDPI
    // display it is drawn at the display's own pixels.
    Window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window) throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(Window, kMinimumWindowSize.Width, kMinimumWindowSize.Height);
    // HandleEvent gets typed characters from SDL_TEXTINPUT, which SDL sends only while text input
    // is on.
    SDL_StartTextInput();
  }
  if (!RunOptions.ScriptFile.empty()) {
    Script = std::make_unique<TKSScriptPlayer>(LoadScript(RunOptions.ScriptFile));
  }
  if (!RunOptions.RecordFile.empty()) {
    Recorder = std::make_unique<TKSScriptRecorder>(RunOptions.RecordFile);
  }
}

// The engine goes before the window, and the window and cursors go before SDL_Quit. After a normal
// run FormDestroy has already emptied the first two pointers, and resetting them again does
// nothing.
TForm1::~TForm1() {
  InputSource.reset();
  EngineInstance.reset();
  for (SDL_Cursor* c : Cursors) SDL_FreeCursor(c);
  if (Window) SDL_DestroyWindow(Window);
  if (SdlStarted) SDL_Quit();
}

// A status already set by a data fault is kept; a failed recording only turns 0 into 1.
int TForm1::Run() {
  FormCreate();
  while (Step()) {
  }
  FormDestroy();
  // A recording cut short must not pass for a whole one (the recorder has said why).
  if (ExitStatus == 0 && Recorder && Recorder->Failed()) ExitStatus = 1;
  return ExitStatus;
}

void TForm1::FormCreate() {
  EngineInstance = std::make_unique<TKSEngine>(*this, RunOptions);
  Engine = EngineInstance.get();
  // Runs before Startup, so that what it installs in the engine is there when start-up begins.
  if (Installer) Installer(*Engine);
  Engine->Startup();
  if (Window) {
    // Placed again once shown: a window is not always where it was put while hidden.
    const TKSWindowPlace place = WindowedPlace;
    SDL_ShowWindow(Window);
    if (!(Engine->FullScreen && Engine->FullScreen->Active())) {
      SDL_SetWindowPosition(Window, place.Left, place.Top);
      // Puts back the copy taken before the window was shown, with its maximised flag, whatever
      // has changed the remembered place meanwhile.
      WindowedPlace = place;
      // Maximised last, so the size and position just set are what the window returns to when
      // restored.
      if (place.Maximized) SDL_MaximizeWindow(Window);
    }
  }
  // Drawn by the game, so it is seen in every renderer and in screenshots.
  if (Engine->SpriteEngine) ShowNotice(*Engine->SpriteEngine, Engine->StartNotice);
}

// Can be called again: without an engine it stops after dropping the input source. Shutdown needs
// the engine whole, so it comes before the reset.
void TForm1::FormDestroy() {
  InputSource.reset();
  if (!EngineInstance) return;
  Engine->Shutdown();
  EngineInstance.reset();
  Engine = nullptr;
}

void TForm1::FormResize() {
  if (EngineInstance) EngineInstance->CenterPanel();
}

// Does one round of the loop and returns false when the run should end. A round need not complete
// a frame; FrameCount tells whether one did.
bool TForm1::Step() {
  if (CloseRequested) return false;
  TKSEngine& engine = *EngineInstance;
  PumpEvents();
  if (Script) {
    // FrameCount is the number of the last frame, so input is fetched for the one after it: while
    // it is 0, events up to frame 1 are taken.
    for (const TKSScriptEvent& e : Script->TakeFrame(engine.FrameCount + 1)) ApplyScriptEvent(e);
  }
  if (InputSource) {
    for (const TKSScriptEvent& e : InputSource->FrameInput(engine.FrameCount + 1)) {
      ApplyScriptEvent(e);
      // These events do not pass through HandleEvent, which records live input, so they are
      // recorded here.
      Record(e);
    }
  }
  // Set before the timer runs, because a screenshot can only show a frame that was painted.
  if (engine.Device) engine.Device->SetPaints(RunOptions.PaintEveryFrame || ScreenshotDue(engine.FrameCount + 1));
  try {
    if (engine.Timer) engine.Timer->Idle();
  } catch (const EKitDataFault& error) {
    // Damaged data would only give black frames from here on: end as a missing archive does.
    ReportError(DataFaultMessage(error.what()), Window);
    // Run returns this value, which tells such an end from an ordinary close.
    ExitStatus = 1;
    CloseRequested = true;
  } catch (const std::exception& error) {
    // As the application object does: report, then go on with the next frame.
    ReportError(error.what(), Window);
  }
  // Also reached after a reported error; if the frame count did not advance, nothing is written
  // twice.
  FrameOutputs();
  // Checked after the outputs, so a screenshot of the last frame is still written. With a limit of
  // 100 the run ends once the count reaches 100; -1 never ends it.
  if (RunOptions.Frames >= 0 && engine.FrameCount >= RunOptions.Frames) CloseRequested = true;
  return !CloseRequested;
}

bool TForm1::ScreenshotDue(std::int64_t frame) const {
  return std::any_of(RunOptions.Screenshots.begin(), RunOptions.Screenshots.end(),
                     [frame](const TKSFrameFile& shot) { return shot.Frame == frame; });
}

void TForm1::FrameOutputs() {
  TKSEngine& engine = *EngineInstance;
  // Step can come round again before a new frame is counted. Without this test the same files
  // would be written each time.
  if (engine.FrameCount == LastOutputFrame) return;
  LastOutputFrame = engine.FrameCount;
  for (const TKSFrameFile& shot : RunOptions.Screenshots) {
    // A failed write is reported and the run goes on; the exit status stays as it is.
    if (shot.Frame == engine.FrameCount && engine.Device && !engine.Device->SaveScreenshot(shot.Path)) {
      std::cerr << "sentinel: cannot write screenshot " << shot.Path << ": " << engine.Device->LastError()
                << '\n';
    }
  }
  for (const TKSFrameFile& dump : RunOptions.Dumps) {
    if (dump.Frame == engine.FrameCount && !WriteEngineDump(engine, dump.Path)) {
      std::cerr << "sentinel: cannot write dump " << dump.Path << '\n';
    }
  }
}

void TForm1::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Passes live input to the engine and records it. Events are recorded with frame 0, which Record
// replaces with the coming frame.
void TForm1::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Close();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplicationActive = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ApplicationActive = false;
      // SDL sends this event for sizes set by the program as well as by the player, so both centre
      // the panel.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FormResize();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) Close();
      TrackPlace(event.window.event);
      break;
    case SDL_MOUSEMOTION: {
      int px = 0, py = 0;
      // SDL reports window points, while the panel's origin is in drawable pixels, so the
      // conversion comes before the subtraction. If the point lands on pixel 200 and the panel
      // starts at 50, the panel position is 150.
      PointToDrawable(event.motion.x, event.motion.y, px, py);
      const int x = px - Panel1.Left;
      const int y = py - Panel1.Top;
      Panel1MouseMove(x, y);
      int vx = 0, vy = 0;
      PanelToVirtual(x, y, vx, vy);
      // Recorded in virtual pixels, so that a replay does not depend on the window's size.
      Record({0, TKSScriptAction::Move, vx, vy, {}});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Stays Left for every button but the right and middle ones.
      TKSMouseButton button = TKSMouseButton::Left;
      if (event.button.button == SDL_BUTTON_RIGHT) button = TKSMouseButton::Right;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = TKSMouseButton::Middle;
      if (down) {
        Panel1MouseDown(button);
      } else {
        Panel1MouseUp(button);
      }
      // The script format has no field for a button, and a replay presses the left one, so other
      // buttons are left out.
      if (button == TKSMouseButton::Left) {
        Record({0, down ? TKSScriptAction::Down : TKSScriptAction::Up, 0, 0, {}});
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat reaches FormKeyDown only: the first press has already set the keyboard state
      // and been recorded. The full-screen keys are dropped here, or holding F11 would switch back
      // and forth.
      if (event.key.repeat) {
        if (FullScreenKey(event.key.keysym.sym, event.key.keysym.mod)) break;
        if (event.type == SDL_KEYDOWN) FormKeyDown(VirtualKey(event.key.keysym.sym), ShiftFrom(event.key.keysym.mod));
        break;
      }
      const bool down = event.type == SDL_KEYDOWN;
      KeyEvent(event.key.keysym.sym, down, event.key.keysym.mod);
      // The name SDL gives the key is what ApplyScriptEvent later turns back into a key code.
      Record({0, down ? TKSScriptAction::KeyDown : TKSScriptAction::KeyUp, 0, 0,
              SDL_GetKeyName(event.key.keysym.sym)});
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string text = event.text.text;
      std::size_t pos = 0;
      while (pos < text.size()) {
        const char32_t ch = KitNextCodePoint(text, pos);
        // Control characters are left to KeyEvent; letting them through here as well could deliver
        // them twice.
        if (ch >= 32) FormKeyPress(ch);
      }
      Record({0, TKSScriptAction::Text, 0, 0, text});
      break;
    }
    default:
      break;
  }
}

// Common path of live and scripted keys. The keyboard state follows both press and release; the
// GUI gets key-down and character on the press only.
void TForm1::KeyEvent(SDL_Keycode key, bool down, std::uint16_t modifiers) {
  TKSEngine& engine = *EngineInstance;
  if (down && FullScreenKey(key, modifiers)) {
    // The window's own key: the game never sees it as Enter.
    ToggleFullScreen();
    return;
  }
  if (engine.Keyboard) {
    // The state is kept by scan code. Going through the key code lets a scripted key, known only
    // by its name, use the same path.
    engine.Keyboard->SetKey(TKitKeyboard::CodeFromScancode(SDL_GetScancodeFromKey(key)), down);
  }
  if (!down) return;
  FormKeyDown(VirtualKey(key), ShiftFrom(modifiers));
  // Comes after the key-down: Backspace arrives as key 8, then as character 8.
  if (const char32_t ch = ControlCharacter(key)) FormKeyPress(ch);
}

// Does not record; Step records the input source's events itself.
void TForm1::ApplyScriptEvent(const TKSScriptEvent& e) {
  switch (e.Action) {
    case TKSScriptAction::Move: {
      int px = 0, py = 0;
      VirtualToPanel(e.X, e.Y, px, py);
      // Moves the real pointer too, so that PointerPosition agrees with the script. Without a
      // window this does nothing, and the call below still informs the engine.
      WarpPointer(px + Panel1.Left, py + Panel1.Top);
      Panel1MouseMove(px, py);
      break;
    }
    case TKSScriptAction::Down:
      Panel1MouseDown(TKSMouseButton::Left);
      break;
    case TKSScriptAction::Up:
      Panel1MouseUp(TKSMouseButton::Left);
      break;
    case TKSScriptAction::KeyDown:
    case TKSScriptAction::KeyUp: {
      const SDL_Keycode key = SDL_GetKeyFromName(e.Argument.c_str());
      // An unknown name costs only this event; the script goes on.
      if (key == SDLK_UNKNOWN) {
        std::cerr << "sentinel: script frame " << e.Frame << ": unknown key '" << e.Argument << "'\n";
        break;
      }
      const bool down = e.Action == TKSScriptAction::KeyDown;
      // Script lines carry no modifier state, so it is built from the modifier keys themselves.
      // "keydown Left Alt" sets that bit, a following "keydown Return" then counts as Alt+Enter,
      // and "keyup Left Alt" clears that bit alone.
      if (const std::uint16_t modifier = ModifierOf(key)) {
        ScriptModifiers = down ? (ScriptModifiers | modifier) : (ScriptModifiers & ~modifier);
      }
      KeyEvent(key, down, ScriptModifiers);
      break;
    }
    case TKSScriptAction::Text: {
      std::size_t pos = 0;
      while (pos < e.Argument.size()) FormKeyPress(KitNextCodePoint(e.Argument, pos));
      break;
    }
  }
}

void TForm1::FlushOutputs() {
  // The script recorder flushes every line it writes.
  std::cout.flush();
  std::cerr.flush();
  // A null argument flushes every open C output stream.
  std::fflush(nullptr);
}

// From here on nothing is recorded, captured or dumped, and no frame limit ends the run. With the
// recorder gone, Run no longer looks at whether a recording failed.
void TForm1::SilenceOutputs() {
  Recorder.reset();
  RunOptions.Screenshots.clear();
  RunOptions.Dumps.clear();
  RunOptions.Frames = -1;
}

// Takes the event by value because it stamps the frame itself, whatever the caller passed. Without
// a recorder or an engine it does nothing.
void TForm1::Record(TKSScriptEvent event) {
  if (!Recorder || !EngineInstance) return;
  // Input that arrives now acts in the frame about to be drawn.
  event.Frame = EngineInstance->FrameCount + 1;
  Recorder->Record(event);
}

// The device's size is the virtual one and Panel1's the size on screen; 800 by 600 stands in until
// there is a device. The engine must exist. The leading :: is needed because the member hides the
// free function of the same name.
void TForm1::VirtualToPanel(int vx, int vy, int& px, int& py) const {
  const TKSEngine& engine = *EngineInstance;
  const int dw = engine.Device ? engine.Device->Width : 800;
  const int dh = engine.Device ? engine.Device->Height : 600;
  px = ::VirtualToPanel(vx, Panel1.Width, dw);
  py = ::VirtualToPanel(vy, Panel1.Height, dh);
}

// The way back from VirtualToPanel, with the same fallback and the same need for an engine.
void TForm1::PanelToVirtual(int px, int py, int& vx, int& vy) const {
  const TKSEngine& engine = *EngineInstance;
  const int dw = engine.Device ? engine.Device->Width : 800;
  const int dh = engine.Device ? engine.Device->Height : 600;
  vx = ::PanelToVirtual(px, Panel1.Width, dw);
  vy = ::PanelToVirtual(py, Panel1.Height, dh);
}

void TForm1::FormKeyDown(int key, TKSShiftState shift) {
  if (!EngineInstance) return;
  // Escape closes the game only outside UserMode, and the GUI is still told of the key afterwards.
  if (!EngineInstance->UserMode && key == VK_Escape) Close();
  if (EngineInstance->GUI) EngineInstance->GUI->KeyDown(key, shift);
}

void TForm1::FormKeyPress(char32_t ch) {
  if (EngineInstance && EngineInstance->GUI) EngineInstance->GUI->KeyPress(ch);
}

void TForm1::Panel1MouseMove(int x, int y) {
  if (EngineInstance) EngineInstance->MouseMove(x, y);
}

void TForm1::Panel1MouseDown(TKSMouseButton button) {
  // The engine receives the enum's number, so renumbering TKSMouseButton would change which button
  // it sees.
  if (EngineInstance) EngineInstance->MouseDown(static_cast<int>(button));
}

void TForm1::Panel1MouseUp(TKSMouseButton button) {
  if (EngineInstance) EngineInstance->MouseUp(static_cast<int>(button));
}

void TForm1::SetCaption(const std::string& caption) {
  if (Window) SDL_SetWindowTitle(Window, caption.c_str());
}

void TForm1::SetClientSize(int width, int height) {
  if (Window) SDL_SetWindowSize(Window, width, height);
}

// In window points, which on a HiDPI display differ from pixels. Without a window the panel's size
// is returned.
TKSSize TForm1::WindowSize() const {
  TKSSize size{Panel1.Width, Panel1.Height};
  if (Window) SDL_GetWindowSize(Window, &size.Width, &size.Height);
  return size;
}

int TForm1::ClientWidth() const { return WindowSize().Width; }

int TForm1::ClientHeight() const { return WindowSize().Height; }

// In pixels. Without a window it is the device's size, or 800 by 600 before there is a device.
TKSSize TForm1::DrawableSize() const {
  const TKSEngine* engine = EngineInstance.get();
  if (!Window) {
    return engine && engine->Device ? TKSSize{engine->Device->Width, engine->Device->Height} : TKSSize{800, 600};
  }
  TKSSize size;
  SDL_GetWindowSizeInPixels(Window, &size.Width, &size.Height);
  return size;
}

std::vector<TKSArea> TForm1::UsableDisplays() const {
  std::vector<TKSArea> areas;
  if (!Window) return areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    // Prefers the area free of task bars and docks, and takes the whole display if that query
    // fails. A display that answers neither is left out; an error in the count gives an empty
    // list.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
      areas.push_back(TKSArea{r.x, r.y, r.w, r.h});
    }
  }
  return areas;
}

// Remembers the place even without a window. The maximised flag is only stored here; FormCreate
// acts on it once the window is shown.
void TForm1::PlaceWindow(const TKSWindowPlace& place) {
  WindowedPlace = place;
  if (!Window) return;
  SDL_SetWindowSize(Window, place.Width, place.Height);
  SDL_SetWindowPosition(Window, place.Left, place.Top);
}

// Keeps WindowedPlace at the last ordinary position and size, whatever state the window is in now.
void TForm1::TrackPlace(std::uint8_t windowEvent) {
  const bool geometry = windowEvent == SDL_WINDOWEVENT_MOVED || windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        windowEvent == SDL_WINDOWEVENT_MAXIMIZED || windowEvent == SDL_WINDOWEVENT_RESTORED;
  if (!Window || !geometry) return;
  const Uint32 flags = SDL_GetWindowFlags(Window);
  // Full screen, hidden and minimised are no places to come back to.
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) return;
  if (EngineInstance && EngineInstance->FullScreen && EngineInstance->FullScreen->Active()) return;
  // A maximised window comes back maximised over the size it had before.
  if ((flags & SDL_WINDOW_MAXIMIZED) != 0) {
    // Only the flag changes: a 900 by 700 window that is maximised keeps 900 by 700 as its
    // remembered size. The next event in the ordinary state reads the rectangle afresh and clears
    // the flag.
    WindowedPlace.Maximized = true;
    return;
  }
  SDL_GetWindowPosition(Window, &WindowedPlace.Left, &WindowedPlace.Top);
  SDL_GetWindowSize(Window, &WindowedPlace.Width, &WindowedPlace.Height);
  WindowedPlace.Maximized = false;
}

// Converts each axis by the ratio of its own window and drawable sizes, read anew at each call
// because a resize or a move to another display can change them.
void TForm1::PointToDrawable(int x, int y, int& px, int& py) const {
  const TKSSize window = WindowSize();
  const TKSSize drawable = DrawableSize();
  px = PointToPixel(x, window.Width, drawable.Width);
  py = PointToPixel(y, window.Height, drawable.Height);
}

void TForm1::DrawableToPoint(int px, int py, int& x, int& y) const {
  const TKSSize window = WindowSize();
  const TKSSize drawable = DrawableSize();
  x = PixelToPoint(px, window.Width, drawable.Width);
  y = PixelToPoint(py, window.Height, drawable.Height);
}

// Does nothing without a window, profiles or the full-screen object. The setting is changed first,
// then the display mode is applied, and the options box is brought into line last.
void TForm1::ToggleFullScreen() {
  if (!Window || !EngineInstance) return;
  TKSEngine& engine = *EngineInstance;
  if (!engine.Profiles || !engine.FullScreen) return;
  // The display as it is now decides, so a setting still waiting for a restart is
  // overruled by what the player asks for here.
  engine.Profiles->Settings.Fullscreen = !engine.FullScreen->Active();
  engine.ApplyDisplayMode();
  if (auto* box = FindSpriteAs<TKSCheckBox>(engine.SpriteEngine.get(), kFullscreenBox)) {
    box->SetChecked(engine.Profiles->Settings.Fullscreen);
  }
}

void TForm1::SetPosition(int left, int top) {
  if (Window) SDL_SetWindowPosition(Window, left, top);
}

void TForm1::SetBorderStyle(TKSBorderStyle style) {
  if (Window) SDL_SetWindowBordered(Window, style == TKSBorderStyle::Single ? SDL_TRUE : SDL_FALSE);
}

// Changing Panel1 does not by itself tell the device; this hands over the current rectangle.
void TForm1::ApplyPanel() {
  if (EngineInstance && EngineInstance->Device) {
    EngineInstance->Device->SetPanel(SDL_Rect{Panel1.Left, Panel1.Top, Panel1.Width, Panel1.Height});
  }
}

void TForm1::SetSystemCursor(std::int16_t shape) {
  if (!Window) return;
  // -21 selects the hand; every other shape, 0 included, gives the arrow.
  const SDL_SystemCursor id = shape == -21 ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW;
  SDL_Cursor* cursor = SDL_CreateSystemCursor(id);
  // On failure the cursor in use stays.
  if (!cursor) return;
  Cursors.push_back(cursor);
  SDL_SetCursor(cursor);
  // Keep only the cursor in use and the one before it (SDL may still refer to it).
  while (Cursors.size() > 2) {
    // The oldest goes first: with A and B held, adding C frees A and keeps B and C. The destructor
    // frees those left.
    SDL_FreeCursor(Cursors.front());
    Cursors.erase(Cursors.begin());
  }
}

void TForm1::ShowSystemCursor(bool visible) {
  if (Window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Takes drawable pixels, counted from the window's corner and not the panel's, and converts them
// to the points SDL expects.
void TForm1::WarpPointer(int pixelX, int pixelY) {
  if (!Window) return;
  int x = 0, y = 0;
  DrawableToPoint(pixelX, pixelY, x, y);
  SDL_WarpMouseInWindow(Window, x, y);
}

// Gives drawable pixels, so a caller wanting panel coordinates has to subtract the panel's origin.
// Without a window it returns false and leaves both outputs untouched.
bool TForm1::PointerPosition(int& pixelX, int& pixelY) const {
  if (!Window) return false;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  PointToDrawable(x, y, pixelX, pixelY);
  return true;
}
