#include "KSEngine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>


#include <stdlib.h>

#include "KSCommandIds.h"
#include "KSConfig.h"
#include "KSEngineReport.h"
#include "KSCamera.h"
#include "KSCursor.h"
#include "KSDataFolder.h"
#include "KSFullscreen.h"
#include "KSGameScreen.h"
#include "KSOverlay.h"
#include "gui/KSBasicGUI.h"
#include "gui/KSBasicGuiControl.h"
#include "KSMath.h"
#include "KSNotice.h"
#include "KSUnit1.h"
#include "KSUtils.h"
#include "KSWindowFit.h"
#include "kit/KitArchive.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/KitKeyboard.h"
#include "kit/KitStateHash.h"
#include "kit/KitTimer.h"
#include "KSProfileStore.h"
#include "kit/Sprites.h"
#include "physics/KSPhysicsWorld.h"
#include "sound/KSSoundBackendFactory.h"
#include "sound/KSSoundEngine.h"
#include "streams/KSPackedStreams.h"

TKSEngine* Engine = nullptr;

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder; empty when none can be made.
std::string MakeTemporaryFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  std::string pattern = ((error ? fs::path("/tmp") : base) / "sentinel-step.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool EnsureFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace

TKSEngine::TKSEngine(TForm1& form, TKSRunOptions options) : Form(form), Options(std::move(options)) {
  if (!Form.Headless()) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      DesktopWidth = mode.w;
      DesktopHeight = mode.h;
    }
  }
}

TKSEngine::~TKSEngine() = default;

int TKSEngine::Random(int range) {
  if (range <= 0) return 0;
  return std::uniform_int_distribution<int>(0, range - 1)(RandomGenerator);
}

void TKSEngine::HashRandomState(TKitStateHash& hash) const {
  std::ostringstream state;
  state << RandomGenerator;
  hash.Add(state.str());
}

float TKSEngine::RandomFloat() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(RandomGenerator);
}

void TKSEngine::Startup() {
  // 1. Random generator: a fixed seed makes the run reproducible.
  const auto clockSeed = static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  RandomGenerator.seed(Options.Seed.value_or(clockSeed));

  // 2. Container for the configuration and the saves.
  Streams = MakeOwned<TPackedStreams>();
  Streams->Key = DefaultContainerKey();
  Streams->Encrypted = true;
  Streams->Compressed = false;

  // 3. Save folder.
  const std::string exeDir = ExecutableDir();
  DataFolder = Options.DataDir.empty() ? DefaultDataFolder(exeDir) : Options.DataDir;
  if (!Options.SaveDir.empty()) {
    SaveFolder = Options.SaveDir;
  } else if (Options.Step != 0) {
    // A step run plays with a profile of its own and must not touch the player's saves.
    TemporarySaveFolder = MakeTemporaryFolder();
    SaveFolder = TemporarySaveFolder;
  } else {
    SaveFolder = DefaultSaveFolder(CurrentSaveFolderSources());
  }
  const bool throwawaySave = Options.Step != 0 && Options.SaveDir.empty();
  std::string saveFolderProblem;
  if (throwawaySave) {
    // Without a temporary folder the throwaway save stays in memory only (below).
    if (SaveFolder.empty()) SaveFolder = "/nonexistent/sentinel-step";
  } else if (SaveFolder.empty()) {
    saveFolderProblem = "No folder for saves is known: HOME and XDG_DATA_HOME are not set and the user has no home "
                        "folder.";
  } else if (!EnsureFolder(SaveFolder)) {
    saveFolderProblem = "The save folder " + SaveFolder + " cannot be made.";
  }
  if (!saveFolderProblem.empty()) {
    // No other folder is taken in its place: one beside the executable may be shared by
    // every user or not writable at all. The player is told, and plays on unsaved.
    SaveFolder.clear();
    StartNotice = saveFolderProblem + " Nothing will be saved; start the game with --save-dir DIR to keep your "
                                      "progress.";
    std::cerr << "sentinel: " << StartNotice << '\n';
  }
  SavePath = SaveFolder.empty() ? std::string() : SaveFolder + "/profiles.sav";

  // 4. Configuration.
  ConfigPath = DataFolder + "/config.dat";
  ReadConfiguration();

  // 7. Translation, before the profiles: their default high-score names are
  // translated when the store is made.
  SelectLanguage(DataFolder, Language);

  // 5. Profiles, settings and high scores: the game's store, when it installed one.
  if (MakeProfileStore) Profiles = MakeProfileStore(*this);
  if (const std::string loadNotice = Profiles ? Profiles->LoadNotice() : std::string(); !loadNotice.empty()) {
    std::cerr << "sentinel: " << loadNotice << '\n';
    StartNotice += (StartNotice.empty() ? "" : " ") + loadNotice;
  }

  if (Options.Step != 0 && Profiles && Options.OwnProfile) {
    if (const std::string why = Profiles->ContinueAtStep(Options.Step); !why.empty()) {
      throw std::runtime_error("--own-profile: " + why + " (" + SavePath + ")");
    }
  } else if (Options.Step != 0 && Profiles) {
    if (throwawaySave && TemporarySaveFolder.empty()) Profiles->KeepSavesInMemory();
    if (!Profiles->StartAtStep(Options.Step)) {
      throw std::runtime_error("--step: the save in " + SavePath +
                               " holds no profile for the step and has no room for one");
    }
  }
  const TKSSettings settings = CurrentSettings();

  // 6. Font character set.
  FontCharset = Charset;

  // 8. Device and canvas: the accelerated renderer when the profile may use it.
  // Headless runs always draw with the software renderer.
  Device = MakeOwned<TKitDevice>();
  Device->Provider =
      settings.DirectX9 && !Form.Headless() ? TKitProvider::Accelerated : TKitProvider::Software;
  Canvas = MakeOwned<TKitCanvas>(*Device);
  Canvas->Smooth = true;

  // 9. Image and font lists.
  Images = MakeOwned<TKitImages>(*Device);
  Fonts = MakeOwned<TKitFonts>(*Images, *Canvas);

  // 10. Image archive.
  ImageArchive = MakeOwned<TKitArchive>();
  ImageArchive->FileName = DataFolder + "/images.ksdb";
  // Read-only: the game never writes its pictures, and an empty archive made in place
  // of a missing one would only hide the missing file behind "image not found" errors.
  ImageArchive->OpenMode = TKitArchiveMode::ReadOnly;
  if (!ImageArchive->Open()) {
    throw std::runtime_error("Cannot open the game's pictures: " + ImageArchive->LastError() +
                             " Reinstall the game's data folder.");
  }

  // 11.-13. Sound engine with every effect and music record.
  SoundEngine = MakeOwned<TKSSoundEngine>(
      CreateSoundBackend(Form.Headless() ? TSoundOutput::Silent : TSoundOutput::Device));
  SoundEngine->SetFxVolume(settings.FxVol);
  SoundEngine->SetMusicVolume(settings.MusicVol);
  SoundEngine->FadeInterval = 2;
  LoadSoundArchive(DataFolder + "/fx.ksdb", false);
  LoadSoundArchive(DataFolder + "/music.ksdb", true);

  // 14. Window.
  Form.SetCaption(Title);
  Form.SetClientSize(DesktopWidth, DesktopHeight);
  Form.Panel1 = {0, 0, DesktopWidth, DesktopHeight};

  // 15. Device target.
  Device->SetWindow(Form.SdlWindow());
  Device->Windowed = true;
  Device->VSync = settings.VSync && !Options.Fast;
  StartWidescreen = settings.Widescreen;

  // 16. Display mode, from the window's remembered place (or a first size for this screen).
  FullScreen = MakeOwned<TKSFullScreen>(Form.SdlWindow());
  Form.PlaceWindow(StartingPlace());
  ApplyDisplayMode();

  // The loading bar is a plain white panel over the picture, in window pixels.
  Device->WindowOverlay = [this](SDL_Renderer* renderer) {
    const TKSWindowBar& bar = Form.LoadingBar;
    if (!bar.Visible || bar.Width <= 0 || bar.Height <= 0) return;
    const SDL_Rect rect{Form.Panel1.Left + bar.Left, Form.Panel1.Top + bar.Top, bar.Width, bar.Height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer, &rect);
  };

  // 17.-18. Device start; ReloadGraphics runs on its initialised event.
  Device->OnInitialised.SubscribeForever([this] { ReloadGraphics(); });
  if (!Device->Initialise()) {
    ReportError("Failed to initialize game device.", Form.SdlWindow());
    std::exit(1);
  }

  // 19. Keyboard.
  Keyboard = MakeOwned<TKitKeyboard>();

  // 20. Timer.
  Timer = MakeOwned<TKitTimer>();
  Timer->OnTimer = [this] { TimerFrame(); };
  Timer->OnProcess = [] {};
  Timer->Speed = 60.0f;
  Timer->SetMaxFPS(MaxFPS);
  Timer->NoSleep = Options.Fast || Options.Headless;
  Timer->Enabled = true;

  // 21. Camera over a world of 8 x 8 screens.
  Camera = MakeOwned<TKSCamera>(Device->Width, Device->Height);
  Camera->Clamp = true;
  Camera->SetWorldWidth(8 * Device->Width);
  Camera->SetWorldHeight(8 * Device->Height);
  Camera->FollowSpeed = 10.0f;
  Camera->Mode = 0;

  // 22. Sprite engine.
  SpriteEngine = MakeOwned<TSpriteEngine>();
  SpriteEngine->Images = Images.get();
  SpriteEngine->Canvas = Canvas.get();
  SpriteEngine->VisibleWidth = Device->Width;
  SpriteEngine->VisibleHeight = Device->Height;
  SpriteEngine->Width = Device->Width;
  SpriteEngine->Height = Device->Height;

  // 23. Physics world.
  World = TPhysicsWorld::Create(TVector2{0.0f, 0.1f}, 4);
  World->Clear();

  // 24. GUI catalogue.
  GUI = MakeScreens ? MakeScreens() : MakeOwned<TKSBasicGUI>();
  GUI->FadeSpeed = 4;
  GUI->FrameDelay = 24;

  // 25. The system pointer is hidden until the cursor mode says otherwise.
  Form.ShowSystemCursor(false);
  Cursor = MakeOwned<TKSCursor>(Images.get());
  Cursor->Pointer = PointerPort();
  Cursor->DrawCursor = false;

  // 26. Dimmer, border and curtains.
  GameScreen = MakeOwned<TKSGameScreen>();

  // 27. Cosine table.
  ksmath::CosTable();

  // 28. First command.
  if (Options.Step != 0) {
    SetCommand(CmdLoading);
  } else if (Profiles && Profiles->Settings.Options) {
    SetCommand(CmdLoading);
    Profiles->Settings.Options = false;
  } else if (SplashCount > 0) {
    SetCommand(CmdSplash);
  } else {
    SetCommand(CmdLogo);
  }
}

void TKSEngine::ReadConfiguration() {
  // Throws "<path> is not exists!" for a missing file; damaged text keeps the defaults.
  TKSConfig config;
  if (!ReadConfig(ConfigPath, *Streams, config)) {
    std::cerr << "sentinel: " << ConfigPath << " is damaged; missing settings take their defaults\n";
  }
  Title = config.Title;
  Charset = config.Charset;
  Language = config.Language;
  UserMode = config.UserMode;
  OnlyFPS = config.OnlyFPS;
  BackColor = {config.BackColorR, config.BackColorG, config.BackColorB};
  MaxFPS = config.MaxFPS;
  SplashCount = config.SplashCount;
  DefaultFullscreen = config.DefaultFullscreen;
  DefaultVSync = config.DefaultVSync;
  DefaultWidescreen = config.DefaultWidescreen;
  DefaultDirectX9 = config.DefaultDirectX9;
  DefaultCustomCursors = config.DefaultCustomCursors;
  DefaultMusicVolume = config.DefaultMusicVolume;
  DefaultSoundVolume = config.DefaultSoundVolume;
}

void TKSEngine::LoadSoundArchive(const std::string& path, bool music) {
  TKitArchive archive;
  archive.FileName = path;
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  if (!archive.Open()) {
    std::cerr << "sentinel: " << path << ": " << archive.LastError() << " (playing without these sounds)\n";
    return;
  }
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string key = archive.RecordKey(i);
    if (!archive.ReadRecord(key, bytes)) throw EKitDataFault(KitRecordFault(archive, archive.LastError()));
    const std::string name = LowerCase(key);
    std::uint8_t kind = SoundKindMusic;
    if (!music) kind = name.find(".ogg") != std::string::npos ? SoundKindEffect : SoundKindPositional;
    SoundEngine->LoadSound(name, kind, bytes);
  }
}

void TKSEngine::ReloadGraphics() {
  // 1. Fresh lists and directory.
  Fonts->Clear();
  Images->Clear();
  ImageArchive->Open();

  // 2. The two GUI fonts.
  const std::string archivePath = ImageArchive->FileName;
  auto loadFont = [&](const std::string& prefix) {
    const std::string base = prefix + FontCharset;
    Images->LoadFromArchive(*ImageArchive, base + ".font");
    return Fonts->LoadFromArchive(*ImageArchive, archivePath + " | " + base + ".xml", base + ".font");
  };
  BigFont = loadFont("GUI_Big_");
  SmallFont = loadFont("GUI_Small_");

  // 3. Every sprite and particle image.
  for (int i = 0; i < ImageArchive->RecordCount(); ++i) {
    if (ImageArchive->RecordKind(i) != 1) continue;
    const std::string key = ImageArchive->RecordKey(i);
    const std::string lower = LowerCase(key);
    if (lower.find(".engine") != std::string::npos || lower.find(".particle") != std::string::npos) {
      Images->LoadFromArchive(*ImageArchive, key);
    }
  }

  // 4.
  if (Timer) Timer->Reset();
}

void TKSEngine::Shutdown() {
  // 1.
  InTransition = true;
  Paused = true;
  if (Timer) Timer->Enabled = false;

  // 2. Profiles, with the window's place for the next start.
  if (Profiles && !Form.Headless() && Form.WindowedPlace.Known()) Profiles->Settings.WindowPlace = Form.WindowedPlace;
  if (Profiles && !Profiles->Save()) {
    std::cerr << "sentinel: the profiles could not be saved" << (SavePath.empty() ? "" : " to " + SavePath) << ": "
              << Profiles->LastSaveError() << '\n';
  }

  // 3. Physics.
  ScratchBody.reset();
  ScratchJoint.reset();
  if (World) World->Clear();
  World.reset();

  // 4. Display mode.
  FullScreen.reset();

  // 6. Sound.
  if (SoundEngine) SoundEngine->StopAll();
  SoundEngine.reset();

  // 7. Everything else; the sprites go before the images they draw.
  GUI.reset();
  Cursor.reset();
  GameScreen.reset();
  SpriteEngine.reset();
  Fonts.reset();
  Images.reset();
  ImageArchive.reset();
  Canvas.reset();
  Camera.reset();
  Profiles.reset();
  Streams.reset();
  Keyboard.reset();
  Timer.reset();
  Device.reset();

  if (!TemporarySaveFolder.empty()) {
    std::error_code error;
    fs::remove_all(TemporarySaveFolder, error);
  }
}

void TKSEngine::StepRun() {
  constexpr std::uint8_t kAfterLoading = CmdFirstStart;
  constexpr std::uint8_t kProgressMap = CmdProgressMap;
  constexpr std::uint8_t kContinue = CmdLeaveMapToStep;
  if (Options.Step == 0) return;
  if (StepPhase == 0 && Command == kAfterLoading) {
    SetCommand(kProgressMap);
    StepPhase = 1;
  } else if (StepPhase == 1 && Command == kProgressMap && CommandDone && !InTransition &&
             SpriteEngine->FindSprite("GameProgress")) {
    SetCommand(kContinue);
    StepPhase = 2;
  }
}

TKSWindowPlace TKSEngine::StartingPlace() const {
  const std::vector<TKSArea> displays = Form.UsableDisplays();
  if (Profiles) {
    if (const std::optional<TKSWindowPlace> saved = UsablePlace(Profiles->Settings.WindowPlace, displays)) return *saved;
  }
  const TKSArea primary = displays.empty() ? TKSArea{0, 0, DesktopWidth, DesktopHeight} : displays.front();
  const TKSSize size = FirstWindowSize({primary.Width, primary.Height}, {Device->Width, Device->Height});
  return TKSWindowPlace{primary.Left + (primary.Width - size.Width) / 2, primary.Top + (primary.Height - size.Height) / 2,
                        size.Width, size.Height, false};
}

TKSPanel TKSEngine::DisplayPanel() const {
  const TKSSize target = Form.DrawableSize();
  const TKSSize device{Device->Width, Device->Height};
  if (target.Width <= 0 || target.Height <= 0) return TKSPanel{0, 0, device.Width, device.Height};
  if (!FullScreen || !FullScreen->Active()) return FitPanel(target, device);
  // Full screen: on a wider desktop the 4:3 picture can keep its shape, pillar-boxed in
  // the middle; otherwise it fills the screen.
  const double r = (static_cast<double>(DesktopWidth) / DesktopHeight) /
                   (static_cast<double>(device.Width) / device.Height);
  TKSPanel panel;
  if (r > 1.0 && ProfileWidescreen()) {
    panel.Height = target.Height;
    panel.Width = static_cast<int>(target.Width / r);
  } else {
    panel.Width = target.Width;
    panel.Height = target.Height;
  }
  panel.Left = target.Width / 2 - panel.Width / 2;
  panel.Top = target.Height / 2 - panel.Height / 2;
  return panel;
}

void TKSEngine::ApplyDisplayMode() {
  const bool fullscreen = !Form.Headless() && ProfileFullscreen();
  // 1. The device's size and depth; the display itself keeps the desktop's mode.
  FullScreen->SetResolutionMode(Device->BitDepth == 32 ? TResMode::sr800x600x32 : TResMode::sr800x600x16);
  if (fullscreen) {
    // 2. Borderless over the whole display.
    Form.SetBorderStyle(TKSBorderStyle::None);
    FullScreen->SetActive(true);
  } else {
    // 3. A bordered, resizable window where it was before full screen (or at start-up).
    FullScreen->SetActive(false);
    Form.SetBorderStyle(TKSBorderStyle::Single);
  }
  Form.Panel1 = DisplayPanel();
  Form.ApplyPanel();
  // 4.
  if (Timer) Timer->Reset();
}

bool TKSEngine::ProfileFullscreen() const { return Profiles && Profiles->Settings.Fullscreen; }
bool TKSEngine::ProfileWidescreen() const { return Profiles && Profiles->Settings.Widescreen; }

TKSCursorFrame TKSEngine::CursorFrame() const {
  TKSCursorFrame frame;
  if (SpriteEngine) {
    frame.Mouse = TKitPoint{static_cast<float>(SpriteEngine->MouseX), static_cast<float>(SpriteEngine->MouseY)};
  }
  frame.Paused = Paused;
  frame.CustomCursors = Profiles && Profiles->Settings.CustomCursors;
  frame.Canvas = Canvas.get();
  frame.Images = Images.get();
  frame.HintFont = Fonts && Device ? Fonts->Font(SmallFont) : nullptr;
  frame.ScreenWidth = Device ? Device->Width : 0;
  frame.ScreenHeight = Device ? Device->Height : 0;
  frame.HintColors = GUI ? GUI->HoverColor : TKSGuiStyle{}.HoverColor;
  return frame;
}

TKSPointerPort TKSEngine::PointerPort() {
  TKSPointerPort port;
  port.Area = [this] {
    const TKSPanel& panel = Form.Panel1;
    return TKSPointerArea{TKitRect{static_cast<float>(panel.Left), static_cast<float>(panel.Top),
                                   static_cast<float>(panel.Width), static_cast<float>(panel.Height)},
                          Device ? Device->Width : 0, Device ? Device->Height : 0};
  };
  port.Position = [this](int& x, int& y) { return Form.PointerPosition(x, y); };
  port.Warp = [this](int x, int y) { Form.WarpPointer(x, y); };
  port.Placed = [this] { SetPanelCursor(KSCursorHand); };
  return port;
}

TKSSettings TKSEngine::DefaultSettings() const {
  return TKSSettings{.Fullscreen = DefaultFullscreen,
                     .VSync = DefaultVSync,
                     .Widescreen = DefaultWidescreen,
                     .CustomCursors = DefaultCustomCursors,
                     .MusicVol = DefaultMusicVolume,
                     .FxVol = DefaultSoundVolume,
                     .WindowPlace = TKSWindowPlace{}};
}

TKSSettings TKSEngine::CurrentSettings() const { return Profiles ? Profiles->Settings : DefaultSettings(); }

void TKSEngine::SetPanelCursor(std::int16_t cursor) {
  PanelCursor = cursor;
  Form.SetSystemCursor(cursor);
}

void TKSEngine::SetPaused(bool paused) { Paused = paused; }

void TKSEngine::TimerFrame() {
  Device->Render(KitColor(BackColor.R, BackColor.G, BackColor.B, 255), [this] { FrameStep(); });
  Timer->Process();
}

void TKSEngine::FrameStep() {
  ++FrameCount;
  // 1. Draw.
  SpriteEngine->Draw();
  // 2. Inactive window: only drawing, unless a frame transition runs.
  if (Form.Active()) {
    SoundEngine->Resume();
  } else {
    SoundEngine->Suspend();
    if (!InTransition) return;
  }
  // 3. Move, then free the sprites released during the move.
  SpriteEngine->Move(1.0f);
  SpriteEngine->Dead();
  // 4. Sound fades.
  SoundEngine->Update();
  // 5. Game cursor and its hint.
  Cursor->Update(CursorFrame());
  // 6. Command sequencer.
  ProcessCommand(1.0f);
  StepRun();
  // 7. Physics.
  if (!Paused && World && World->Active()) World->Step(1.0f);
  // 8. Diagnostic overlay in developer mode.
  if (!UserMode) DrawDiagnosticOverlay(*this);
  // 9. Keep the pointer on the pillar-boxed picture, then poll the keyboard.
  if (!InTransition) {
    const TKSSettings settings = CurrentSettings();
    if (settings.Fullscreen && settings.Widescreen && settings.CustomCursors) {
      const TKSPanel& p = Form.Panel1;
      Cursor->ClipTo(TKitRect{static_cast<float>(p.Left), static_cast<float>(p.Top),
                              static_cast<float>(p.Width), static_cast<float>(p.Height)});
    }
    Keyboard->Update();
  }
}

void TKSEngine::CenterPanel() {
  // The window may have any size now: the picture is fitted again, not only centred.
  if (!Device || !FullScreen) return;
  Form.Panel1 = DisplayPanel();
  Form.ApplyPanel();
}

void TKSEngine::MouseMove(int x, int y) {
  if (InTransition || !SpriteEngine || !Device) return;
  // The virtual pixel drawn under the pointer, however the panel is scaled.
  const TKSPanel& panel = Form.Panel1;
  if (x >= 0 && x <= panel.Width && panel.Width > 0) SpriteEngine->MouseX = PanelToVirtual(x, panel.Width, Device->Width);
  if (y >= 0 && y <= panel.Height && panel.Height > 0) {
    SpriteEngine->MouseY = PanelToVirtual(y, panel.Height, Device->Height);
  }
  // The cursor knows the pointer at once: a click that comes before the next frame's
  // cursor update must aim where the pointer is, not where it was.
  if (Cursor) {
    Cursor->X = static_cast<float>(SpriteEngine->MouseX);
    Cursor->Y = static_cast<float>(SpriteEngine->MouseY);
  }
  SpriteEngine->DispatchMouseMove();
}

void TKSEngine::MouseDown(int button) {
  // An open notice takes the click: nothing beneath it hears of it.
  if (OpenNotice(SpriteEngine.get())) return;
  if (InTransition || button != static_cast<int>(TKSMouseButton::Left) || !SpriteEngine) return;
  if (Cursor) Cursor->SetPressed(true);
  SpriteEngine->DispatchMouseDown();
  if (OnLevelMouseDown) OnLevelMouseDown();
  if (TSpriteEx* catapult = SteeredCatapult()) catapult->OnMouseDown();
}

void TKSEngine::MouseUp(int button) {
  if (TKSNotice* notice = OpenNotice(SpriteEngine.get())) {
    if (button == static_cast<int>(TKSMouseButton::Left)) notice->Close();
    return;
  }
  if (InTransition || button != static_cast<int>(TKSMouseButton::Left) || !SpriteEngine) return;
  if (Cursor) Cursor->SetPressed(false);
  SpriteEngine->DispatchMouseUp();
  if (TSpriteEx* catapult = SteeredCatapult()) catapult->OnMouseUp();
}

TSpriteEx* TKSEngine::SteeredCatapult() const {
  // The catapult takes every press, wherever it is; its mouse rectangle stays empty, so
  // the dispatch above never reaches it.
  return FindSpriteAs<TSpriteEx>(SpriteEngine.get(), "GameBonus_catapult");
}
