/*
 * Forks the process and carries one report from the copy to the original over a pipe. Fork() sets
 * up the ends, SendAndEnd() writes and exits in the copy, and Receive() reads, reaps the child and
 * makes the object ready for another Fork().
 */
#include "game/KSLookAhead.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

TKSLookAhead::~TKSLookAhead() {
  // Closing the read end first keeps a copy that is still writing from blocking on a full pipe
  // while waitpid() waits for it.
  if (FRead >= 0) close(FRead);
  if (FChild > 0) waitpid(FChild, nullptr, 0);
}

TKSLookAhead::TSide TKSLookAhead::Fork() {
  if (FChild > 0 || FRead >= 0) return TSide::Failed;  // one copy at a time
  int fds[2];
  if (pipe(fds) != 0) return TSide::Failed;
  if (FBeforeCopy) FBeforeCopy();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return TSide::Failed;
  }
  if (pid == 0) {
    close(fds[0]);
    FWrite = fds[1];
    // The copy's words would mix with the original's: they go nowhere.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      close(null);
    }
    if (FInCopy) FInCopy();
    alarm(CopySeconds);
    return TSide::Copy;
  }
  // The original must give up its own write end: read() reports end of file only when no writer is
  // left, so Receive() would otherwise hang after a copy that sent too little.
  close(fds[1]);
  FRead = fds[0];
  FChild = pid;
  return TSide::Original;
}

bool TKSLookAhead::Receive(void* data, std::size_t size) {
  if (FRead < 0) return false;
  auto* out = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(FRead, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(FRead);
  FRead = -1;
  while (waitpid(FChild, nullptr, 0) < 0 && errno == EINTR) {
  }
  FChild = -1;
  return got == size;
}

void TKSLookAhead::SendAndEnd(const void* data, std::size_t size) {
  const auto* in = static_cast<const char*>(data);
  std::size_t sent = 0;
  while (FWrite >= 0 && sent < size) {
    const ssize_t n = write(FWrite, in + sent, size - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  _exit(sent == size ? 0 : 1);
}
