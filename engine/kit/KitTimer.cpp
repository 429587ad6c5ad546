#include "kit/KitTimer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

double PerformanceSeconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SleepSeconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

TKitTimer::TKitTimer() : TKitTimer(PerformanceSeconds, SleepSeconds) {}

TKitTimer::TKitTimer(TClock clock, TSleeper sleeper) : FClock(std::move(clock)), FSleeper(std::move(sleeper)) {}

void TKitTimer::Reset() {
  FStarted = false;
  FProcessStarted = false;
  FProcessCarry = 0.0;
}

bool TKitTimer::Idle() {
  if (!Enabled) return false;
  double now = FClock();
  const double interval = 1.0 / static_cast<double>(FMaxFPS);
  if (!FStarted) {
    FStarted = true;
    FLastFrame = now - interval;
    FRateStart = now;
    FRateFrames = -1;  // the window opens with this frame; frames after it count
  }
  if (!NoSleep) {
    const double wait = FLastFrame + interval - now;
    if (wait > 0.0) {
      FSleeper(wait);
      now = FClock();
    }
    // Frames keep to the schedule, so an oversleep is made up by the next wait;
    // after a real stall the schedule restarts from now.
    const double scheduled = FLastFrame + interval;
    FLastFrame = (now - scheduled < interval) ? std::max(scheduled, now - interval) : now;
  } else {
    FLastFrame = now;
  }

  ++FRateFrames;
  const double span = now - FRateStart;
  if (span >= 1.0) {
    FFrameRate = static_cast<int>(std::lround(static_cast<double>(FRateFrames) / span));
    FRateStart = now;
    FRateFrames = 0;
  }
  if (OnTimer) OnTimer();
  return true;
}

int TKitTimer::Process() {
  const double now = FClock();
  if (!FProcessStarted) {
    FProcessStarted = true;
    FLastProcess = now;
  }
  if (Speed <= 0.0f) {
    FLastProcess = now;
    return 0;
  }
  FProcessCarry += std::max(now - FLastProcess, 0.0);
  FLastProcess = now;
  const double step = 1.0 / static_cast<double>(Speed);
  auto count = static_cast<long long>(std::floor(FProcessCarry / step));
  FProcessCarry -= static_cast<double>(count) * step;
  // After a long stall (a suspended machine) at most one second is caught up.
  const auto limit = static_cast<long long>(std::max(1.0f, std::ceil(Speed)));
  if (count > limit) {
    count = limit;
    FProcessCarry = 0.0;
  }
  for (long long i = 0; i < count; ++i)
    if (OnProcess) OnProcess();
  return static_cast<int>(count);
}
