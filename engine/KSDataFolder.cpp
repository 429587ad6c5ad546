/*
 * Chooses the data folder by probing the disk and the save folder by comparing strings.
 * CurrentSaveFolderSources reads the environment and password entry, and DefaultSaveFolder works
 * only on what it is handed, creating nothing.
 */
#include "KSDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "KSUtils.h"

#ifndef SENTINEL_INSTALL_DATA_DIR
#define SENTINEL_INSTALL_DATA_DIR "share/sentinel-of-marisol"
#endif

std::string DefaultDataFolder(const std::string& exeDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = fs::path(exeDir) / "data";
  if (fs::is_directory(beside, ec)) return beside.string();
  // parent_path drops the last component, so /opt/game/bin leads to /opt/game/share/...; with a
  // trailing slash on exeDir it would drop only the slash.
  const fs::path installed = fs::path(exeDir).parent_path() / SENTINEL_INSTALL_DATA_DIR;
  if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
  return beside.string();
}

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string PasswordDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no size to suggest; 16384 bytes are used then.
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
  // pw_dir points into buffer, so the text must be copied into the returned string before buffer
  // goes.
  return found->pw_dir;
}

bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

}  // namespace

TSaveFolderSources CurrentSaveFolderSources() {
  return TSaveFolderSources{Environment("XDG_DATA_HOME"), Environment("HOME"), PasswordDatabaseHome()};
}

std::string DefaultSaveFolder(const TSaveFolderSources& sources) {
  std::string dataHome;
  // A relative or blank value counts as unset and the next source is tried.
  if (const std::string xdg = TrimBlanks(sources.XdgDataHome); Absolute(xdg)) {
    dataHome = xdg;
  } else if (const std::string home = TrimBlanks(sources.Home); Absolute(home)) {
    dataHome = home + "/.local/share";
  } else if (const std::string passwdHome = TrimBlanks(sources.PasswdHome); Absolute(passwdHome)) {
    dataHome = passwdHome + "/.local/share";
  }
  if (dataHome.empty()) return {};
  while (dataHome.size() > 1 && dataHome.back() == '/') dataHome.pop_back();
  // A root data home becomes empty here, giving "/Sentinel of Marisol" without a doubled slash.
  return (dataHome == "/" ? std::string() : dataHome) + "/Sentinel of Marisol";
}
