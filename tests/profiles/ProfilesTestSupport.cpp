/*
 * Gives the profile tests a temporary folder, helpers to read, write, pack and unpack save files,
 * and a store wired to values the test can change. The folder lives as long as its object and is
 * removed with its content. Packing and unpacking both start from the same container settings, so
 * a text packed with the default key comes back through UnpackSaveText.
 */
#include "ProfilesTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

TTempFolder::TTempFolder() {
  // mkdtemp replaces the six X in place, so the path is copied from the pattern only after the
  // call.
  std::string pattern = (std::filesystem::temp_directory_path() / "profiles-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code error;
  // A test may have taken write permission from the folder, and its entries could then not be
  // removed. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

TPackedStreams EngineLikeStreams() {
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.Encrypted = true;
  streams.Compressed = false;
  return streams;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> PackSaveText(const std::string& text, const std::string& key) {
  TPackedStreams container = EngineLikeStreams();
  container.Key = key;
  container.AddStream("profiles.ini", text);
  return container.SaveToBytes();
}

std::string UnpackSaveText(const std::vector<std::uint8_t>& file) {
  TPackedStreams container = EngineLikeStreams();
  container.LoadFromBytes(file);
  return container.GetText("profiles.ini");
}

// Members are built in the order of their declaration, not of this list: Folder comes before
// SavePath, and Store comes last because Reopen() reads all the others.
TProfilesFixture::TProfilesFixture() : SavePath((Folder.Path() / "profiles.sav").string()), Store(Reopen()) {}

TKSProfiles TProfilesFixture::Reopen() const {
  // The lambdas hold this and read the members at each call, so a test can change Accelerated or
  // LiveVolumes afterwards. A store from here must not outlive the fixture.
  return TKSProfiles(SavePath, Streams, Defaults, [this] { return Accelerated; }, [this] { return LiveVolumes; });
}
