/*
 * Replaces a file as a whole: the bytes go to a temporary file in the same folder, are flushed,
 * and only then take the target's name by rename. A guard object deletes the temporary on the
 * early returns. A separate cleanup finds leftovers by the same name pattern, so both functions
 * share the infix and pattern constants.
 */
#include "kit/KitFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryInfix = ".tmp-";
// mkstemp requires the name to end in six X characters and replaces them; the cleanup relies on
// their number too.
constexpr const char* kTemporaryPattern = "XXXXXX";
constexpr mode_t kOrdinaryFileMode = 0666;

bool Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::strerror(code);
  return false;
}

// write may accept only part of the data: if 4 of 10 bytes go through, the next call starts at
// offset 4 with 6 left. On failure errno is left for the caller.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// "data/a.bin" gives "data"; a bare "a.bin" gives ".", since an empty name cannot be opened as a
// folder.
std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Makes a finished rename survive a power cut. Some file systems cannot sync a folder;
// the new file is in place either way, so a failure here is not a failed write.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkstemp makes the file private; what the game writes is ordinary data.
mode_t OrdinaryMode() {
  // umask can only be read by setting it, so it is set and put back. A mask of 022 turns 0666 into
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return kOrdinaryFileMode & ~mask;
}

// Removes the temporary file unless the rename took it.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TTemporaryFile() {
    if (!kept_) ::unlink(path_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace

bool KitWriteFileDurably(const std::string& path, std::span<const std::uint8_t> bytes,
                         const TKitDurableWrite& options, std::string* error) {
  std::string temporaryPath = path + kTemporaryInfix + kTemporaryPattern;
  const int fd = ::mkstemp(temporaryPath.data());
  if (fd < 0) return Fail(error, "cannot create a file beside " + path, errno);
  TTemporaryFile temporary(temporaryPath);
  int code = 0;
  // errno is saved before close can change it, and fsync comes before the rename so the new name
  // never points at unflushed data.
  if (::fchmod(fd, OrdinaryMode()) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) return Fail(error, "cannot write " + temporaryPath, code);
  if (options.BeforeRename) options.BeforeRename();

  bool moved = false;
  if (!options.PreviousPath.empty()) {
    // ENOENT means there is no earlier file to keep, as on a first write, and is not an error.
    if (std::rename(path.c_str(), options.PreviousPath.c_str()) == 0) {
      moved = true;
    } else if (errno != ENOENT) {
      return Fail(error, "cannot keep " + path + " as " + options.PreviousPath, errno);
    }
  }
  if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    // Saved first, because the rename back may overwrite errno.
    code = errno;
    // Put the previous file back, so path is never left missing.
    if (moved) std::rename(options.PreviousPath.c_str(), path.c_str());
    return Fail(error, "cannot replace " + path, code);
  }
  temporary.Keep();
  SyncFolder(FolderOf(path));
  return true;
}

// Matches on prefix and exact length: for "save.dat" that is "save.dat.tmp-" plus 6, 19
// characters. The temporary of a write still running matches too, so call this when no write of
// path is under way.
int KitRemoveStaleTemporaries(const std::string& path) {
  const fs::path target(path);
  const std::string prefix = target.filename().string() + kTemporaryInfix;
  const std::size_t nameLength = prefix.size() + std::strlen(kTemporaryPattern);
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    // Kept apart from ec, so trouble with one entry does not end the scan.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (fs::remove(it->path(), typeError)) ++removed;
  }
  return removed;
}
