// Whole-file writes that survive a killed process or a power cut: every file the game
// and its tools write goes through here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct TKitDurableWrite {
  // When set and the target exists, the target is renamed to this name just before the
  // new file takes its place, so the previous contents stay one step behind.
  std::string PreviousPath;
  // Runs once the new bytes are on disk, before any rename (tests stop the process here).
  std::function<void()> BeforeRename;
};

// Writes bytes to path through a temporary file beside it ("<path>.tmp-XXXXXX"): the
// file is written, flushed to disk, renamed over path, then the folder is flushed. At
// every moment path holds either its old contents or the new ones, whole. On failure
// path is as it was, the temporary file is gone, false is returned and error (when given)
// says why.
bool KitWriteFileDurably(const std::string& path, std::span<const std::uint8_t> bytes,
                         const TKitDurableWrite& options = {}, std::string* error = nullptr);

// Removes the temporary files that writes of path cut short by a killed process left
// behind. Returns how many were removed.
int KitRemoveStaleTemporaries(const std::string& path);
