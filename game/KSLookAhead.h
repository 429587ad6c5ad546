#pragma once
// Looking ahead with the real game: the running process is copied (fork), the copy plays
// on for a while with the game's own code and sends back one fixed-size report through a
// pipe, and the original, which waited, carries on as if nothing had happened. The copy
// writes no file and no output of the run. POSIX, for headless runs.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>

class TKSLookAhead {
 public:
  enum class TSide { Original, Copy, Failed };

  // beforeCopy runs in the original just before each copy is made (flush what it has
  // written); inCopy runs first thing in the copy (stop it writing the run's files).
  TKSLookAhead(std::function<void()> beforeCopy, std::function<void()> inCopy)
      : FBeforeCopy(std::move(beforeCopy)), FInCopy(std::move(inCopy)) {}
  TKSLookAhead(const TKSLookAhead&) = delete;
  TKSLookAhead& operator=(const TKSLookAhead&) = delete;
  ~TKSLookAhead();

  // Copies the process. The original gets Original (then Wait), the copy Copy (it plays on
  // and ends with Send); Failed when no copy could be made.
  TSide Fork();

  // Original: the copy's report once it has ended; nullopt when it sent none.
  template <typename T>
  std::optional<T> Wait() {
    static_assert(std::is_trivially_copyable_v<T>);
    T report{};
    if (!Receive(&report, sizeof report)) return std::nullopt;
    return report;
  }

  // Copy: sends the report and ends the process at once (no exit handlers, no shutdown:
  // the original's files and temporary folders stay the original's).
  template <typename T>
  [[noreturn]] void Send(const T& report) {
    static_assert(std::is_trivially_copyable_v<T>);
    SendAndEnd(&report, sizeof report);
  }

  // A copy that has neither sent nor ended by then is stopped.
  static constexpr unsigned CopySeconds = 20;

 private:
  bool Receive(void* data, std::size_t size);
  [[noreturn]] void SendAndEnd(const void* data, std::size_t size);

  std::function<void()> FBeforeCopy;
  std::function<void()> FInCopy;
  int FRead = -1;
  int FWrite = -1;
  pid_t FChild = -1;
};
