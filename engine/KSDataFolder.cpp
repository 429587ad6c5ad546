/*
 * Probes the disk for the data folder, using the error-code form of each check so that a failed
 * query counts as "not there" instead of throwing.
 */
#include "KSDataFolder.h"

#include <filesystem>

#ifndef SENTINEL_INSTALL_DATA_DIR
// Used only when the build defines no folder of its own.
#define SENTINEL_INSTALL_DATA_DIR "share/sentinel-of-marisol"
#endif

std::string DefaultDataFolder(const std::string& exeDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = fs::path(exeDir) / "data";
  if (fs::is_directory(beside, ec)) return beside.string();
  const fs::path installed = fs::path(exeDir).parent_path() / SENTINEL_INSTALL_DATA_DIR;
  if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
  return beside.string();
}
