// The devices the drawing benches run on: the software renderer on an in-memory surface
// and, where the video driver gives one, the accelerated renderer in a hidden window.
#pragma once

#include "kit/KitDevice.h"

#include <functional>

using TBenchSuite = std::function<void(const char* label, TKitDevice& device)>;

// Runs the suite on the software device, then on the accelerated one when it can be
// made (saying why not otherwise). Returns the exit code: 1 when the software device
// cannot start.
int RunOnBenchDevices(const TBenchSuite& suite);
