// Frame timer: caps the frame rate by sleeping, counts frames per second, and
// fires a process event per whole 1/Speed seconds. Time comes from an injectable
// clock so tests can drive it.
#pragma once

#include <functional>

class TKitTimer {
public:
  using TClock = std::function<double()>;            // seconds, monotonic
  using TSleeper = std::function<void(double)>;      // sleep for seconds

  TKitTimer();  // SDL performance counter and SDL_Delay
  TKitTimer(TClock clock, TSleeper sleeper);

  float Speed = 60.0f;    // process events per second
  bool Enabled = false;
  // No sleeping at all: frames run back to back (--fast, headless runs).
  bool NoSleep = false;

  std::function<void()> OnTimer;    // the frame event
  std::function<void()> OnProcess;  // the process event

  int MaxFPS() const { return FMaxFPS; }
  void SetMaxFPS(int fps) { FMaxFPS = fps < 1 ? 1 : fps; }

  // One idle pass: when enabled, sleep until 1/MaxFPS after the previous frame,
  // count the frame, call OnTimer. Returns whether OnTimer was called.
  bool Idle();
  // Fires OnProcess once per whole 1/Speed seconds accumulated since the last call.
  // Returns how many times it fired.
  int Process();
  // Forgets accumulated process time and the time of the previous frame.
  void Reset();

  // Frames per second, recomputed about once a second.
  int FrameRate() const { return FFrameRate; }

private:
  TClock FClock;
  TSleeper FSleeper;
  int FMaxFPS = 30;
  int FFrameRate = 0;
  bool FStarted = false;
  bool FProcessStarted = false;
  double FLastFrame = 0.0;
  double FLastProcess = 0.0;
  double FProcessCarry = 0.0;
  double FRateStart = 0.0;
  int FRateFrames = 0;
};
