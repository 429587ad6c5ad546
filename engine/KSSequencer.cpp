// The command sequencer's mechanics: one command at a time, counted in ticks from its
// start. What each command does is the game's table, registered at start-up.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KSCursor.h"
#include "KSEngine.h"
#include "KSUnit1.h"
#include "KSUtils.h"

namespace {

constexpr int kTickCap = 200;

// The original command line, from the kernel's copy of it (bounded).
std::vector<std::string> OwnArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string current;
  constexpr std::size_t kMaxBytes = 1u << 20;
  std::size_t total = 0;
  for (char c; total < kMaxBytes && in.get(c); ++total) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) args.push_back(current);
  return args;
}

std::string OwnExecutable() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

void TKSEngine::InstallCommands(std::unique_ptr<TKSCommandTable> table) { Commands = std::move(table); }

void TKSEngine::SetCommand(std::uint8_t command) {
  CommandTick = 0;
  Command = command;
  CommandDone = false;
}

void TKSEngine::ProcessCommand(float /*delta*/) {
  if (CommandTick < kTickCap) ++CommandTick;
  if (CommandDone) return;
  // Every command needs the screen services; without them (a half-built engine) nothing runs.
  if (!Commands || !SpriteEngine || !SoundEngine || !GameScreen || !GUI || !Profiles) return;
  Commands->Run();
}

void TKSEngine::ApplyCursorMode(bool custom) {
  Form.ShowSystemCursor(!custom);
  if (!custom) Form.SetSystemCursor(0);
  if (Cursor) Cursor->DrawCursor = custom;
}

void TKSEngine::RestartExecutable() {
  if (Form.Headless()) return;  // tests and scripted runs end without a successor
  const std::string executable = OwnExecutable();
  std::vector<std::string> args = OwnArguments();
  if (executable.empty()) return;
  if (args.empty()) args.push_back(executable);
  const std::string folder = ExecutableDir();
  // Everything the child needs is built before the fork: after it, only exec.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const long maxDescriptors = sysconf(_SC_OPEN_MAX);
  const int lastDescriptor = maxDescriptors > 0 && maxDescriptors < 65536 ? static_cast<int>(maxDescriptors) : 1024;
  const pid_t child = fork();
  if (child == 0) {
    // The audio device, the window and the save must not stay open in the successor.
    for (int fd = 3; fd < lastDescriptor; ++fd) close(fd);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0) std::perror("sentinel: restart");
}
