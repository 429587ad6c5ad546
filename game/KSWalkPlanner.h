#pragma once
// How the autoplayer walks a platform level: it gives the hero short plans (a walk, a
// jump, a strike, a crouch, a ride, a wait), each a few clicks placed relative to the
// hero or a level object when they are made. A plan is chosen by trying the candidates
// in copies of the running game (TKSLookAhead): each copy plays one candidate with the
// real game code until the hero comes to rest, watches a moment longer, and reports where
// he got and what it cost. The original then plays the best candidate itself, with the
// same clicks in the same frames, and so reaches the same rest. With the environment
// variable SENTINEL_AUTOPLAY_LOG set, each chosen plan is told on standard error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBox;
class TKSEngine;
class TKSMyPlayer;
class TKSPilotInput;
class TKSLookAhead;

// What a plan's click or pointer move is placed by, when it is made.
enum class TKSAim : std::uint8_t { Hero, Object, Horse };

struct TKSPlanAction {
  int After = 0;  // frames after the plan's start, at the earliest (and after the previous one)
  TKSAim Aim = TKSAim::Hero;
  float Dx = 0.0f;  // world offset from what is aimed at
  float Dy = 0.0f;
  bool MoveOnly = false;  // a pointer move instead of a click
  std::string Object;     // TKSAim::Object: the level object's name
  // TKSAim::Object: wait until a click on it would be a strike (a glowing switch counts
  // as a target only on its first pattern).
  bool AwaitStrike = false;
};

struct TKSPlan {
  std::string Label;
  std::vector<TKSPlanAction> Actions;
  int MaxFrames = 300;
};

enum class TKSPlanEnd : std::uint8_t { Playing, Rest, Won, Lost, OutOfTime };

// What a plan led to, as a copy reports it (plain bytes through a pipe).
struct TKSProbeReport {
  TKSPlanEnd End = TKSPlanEnd::Playing;
  std::int32_t Frames = 0;  // until the rest (or the end)
  std::int32_t Damage = 0;  // energy lost to hits, the watch after the rest included
  float X = 0.0f;           // the hero at the rest
  float Y = 0.0f;
  std::uint8_t VerticalState = 0;
  bool OnFoot = true;
  std::int32_t Struck = 0;    // weapon targets gone since the start
  std::int32_t Switched = 0;  // switches among them (they open a way further on)
  // Where trouble began: the hero's x on his last frame on the ground before he first
  // left it, or when he was first hurt, whichever came first (Trouble false: neither).
  bool Trouble = false;
  bool TroubleHurt = false;  // it began with a hit (else with a step off the ground)
  float TroubleX = 0.0f;
};

// Plays one plan: each frame it reads what the last frame left, then gives the actions
// that are due. The original and a copy run the same code, so they give the same input.
class TKSPlanRunner {
 public:
  TKSPlanRunner(TKSPlan plan, std::int64_t startFrame, const TKSMyPlayer& hero);

  // Reads the frame the game has just run; the plan's end once it has come.
  TKSPlanEnd Observe(const TKSEngine& engine, const TKSMyPlayer& hero, std::int64_t frame);
  // Gives the actions due by this frame (a click waits for the pilot's click gap).
  void Act(const TKSEngine& engine, const TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame);

  const TKSPlan& Plan() const { return FPlan; }
  TKSProbeReport Report() const { return FReport; }
  // The energy lost since the start (read by Observe).
  int Damage() const { return FReport.Damage; }

 private:
  bool Resting(const TKSMyPlayer& hero);

  TKSPlan FPlan;
  std::int64_t FStart;
  std::size_t FNext = 0;
  std::int64_t FLastActionFrame;
  int FLastEnergy;
  int FTargetsAtStart;
  int FSwitchesAtStart = 0;
  int FRestFrames = 0;
  float FStallX;
  int FStallFrames = 0;
  float FLastGroundX;
  TKSProbeReport FReport;
};

// Level objects that the weapon removes from the way and that still stand; switches
// only, with switchesOnly.
int CountWeaponTargets(const TKSEngine& engine, bool switchesOnly = false);
// A click on the object now would be a strike.
bool StrikableNow(const TBox& box);
// The hero is standing, crouching or hanging with no command left to carry out.
bool HeroAtRest(const TKSMyPlayer& hero);
// Whether the level is over for the hero, and how.
TKSPlanEnd LevelOutcome(const TKSEngine& engine, const TKSMyPlayer& hero);

class TKSWalkPlanner {
 public:
  explicit TKSWalkPlanner(TKSEngine& engine);
  ~TKSWalkPlanner();

  // One frame of a walking level. False once the planner sees no way on.
  bool Frame(TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame);
  // This process is a copy trying a candidate: every frame goes to CopyFrame.
  bool IsCopy() const { return FCopy != nullptr; }
  // The copy's frame: plays its candidate; reports and ends the process when it is over.
  void CopyFrame(TKSPilotInput& input, std::int64_t frame);

  // Frames the copy plays after the rest to see whether standing there is safe.
  static constexpr int WatchFrames = 30;

 private:
  struct TSearch;  // the candidates tried for one choice
  // The plan to play from the hero's rest; nullopt when there is none (or in a copy).
  std::optional<TKSPlan> Choose(const TKSMyPlayer& hero, TKSPilotInput& input, std::int64_t frame);
  // The candidates of each situation, tried in their order until one is taken at once.
  void SearchHanging(TSearch& search);
  void SearchCrouched(TSearch& search);
  void SearchStanding(TSearch& search);
  // Tries one candidate in a copy; nullopt in the copy itself and when no copy was made.
  std::optional<TKSProbeReport> Try(const TKSPlan& plan, const TKSMyPlayer& hero, TKSPilotInput& input,
                                    std::int64_t frame);
  double Score(const TKSProbeReport& r, const TKSMyPlayer& hero) const;
  void Log(const std::string& line) const;

  TKSEngine& FEngine;
  std::unique_ptr<TKSLookAhead> FLook;
  std::unique_ptr<TKSPlanRunner> FRunner;  // the plan being played
  std::unique_ptr<TKSPlanRunner> FCopy;    // in a copy: the candidate it tries
  bool FCopyWatching = false;
  std::int64_t FCopyRestFrame = 0;
  TKSProbeReport FCopyReport;
  bool FStartedMounted = false;
  bool FMountKnown = false;
  int FBarren = 0;  // plans in a row that got nowhere
  bool FLogging = false;
};
