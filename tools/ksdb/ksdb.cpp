// ksdb: create, fill, list and extract .ksdb asset archives.
#include "kit/KitArchive.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The Usage text promises these numbers to callers, so they must change together with it.
constexpr int ExitOk = 0;
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "Usage:\n"
    "  ksdb create ARCHIVE [MANIFEST]            create (overwrite) ARCHIVE, with MANIFEST's records\n"
    "  ksdb add ARCHIVE KEY FILE [--image PW PH]  add or replace one record (creates ARCHIVE if missing)\n"
    "  ksdb list ARCHIVE                         one record a line: KEY<TAB>KIND<TAB>SIZE\n"
    "  ksdb extract ARCHIVE KEY OUTFILE          write a record's original bytes to OUTFILE\n"
    "  ksdb --help                               this text\n"
    "\n"
    "MANIFEST is text with one record a line, fields separated by TAB characters:\n"
    "  image<TAB>KEY<TAB>FILE<TAB>PW<TAB>PH\n"
    "  file<TAB>KEY<TAB>FILE\n"
    "Blank lines and lines starting with '#' are ignored; FILE is relative to the\n"
    "manifest's folder unless absolute. An image FILE is a PNG; PW/PH is the size of\n"
    "one pattern (frame), 0 meaning the whole picture.\n"
    "\n"
    "Archive format (little-endian): \"KSDB\", u32 version 1, u32 record count, u64\n"
    "directory offset; the record data; then per record: u16 key length, key, u8 kind\n"
    "(0 file, 1 image), u8 flags (bit 0 zlib), u32 pattern width, u32 pattern height,\n"
    "u64 data offset, u32 stored size, u32 original size, u32 CRC-32 of the original.\n"
    "\n"
    "Exit status: 0 success, 1 error, 2 bad usage.\n";

// Carries a finished message up to main. It does not derive from std::exception, which is why main
// needs a handler for each of the two.
class TToolError {
public:
  explicit TToolError(std::string message) : Message(std::move(message)) {}
  std::string Message;
};

// Returns the status instead of throwing, so commands can write "return BadUsage(...)" and the
// usage text appears only for a wrongly formed command, not for a file that cannot be read.
int BadUsage(const std::string& message) {
  std::cerr << "ksdb: " << message << "\n\n" << Usage;
  return ExitUsage;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TToolError("cannot read \"" + path.string() + "\"");
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function rather than a vector.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw TToolError("cannot read \"" + path.string() + "\"");
  return bytes;
}

// Accepts plain digits only, with no sign or spaces. The limit of nine digits keeps the largest
// value, 999999999, within 32 bits, so the multiplication below cannot overflow. "128" builds up
// as 1, 12, 128.
std::optional<std::uint32_t> ParseSize(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

struct TPictureSize {
  int Width;
  int Height;
};

// Decodes the picture just to learn its size, which also refuses a damaged PNG before it gets into
// the archive. The stream reads straight from bytes, so that buffer must stay alive until the load
// is done.
TPictureSize PictureSize(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes SDL_image close the stream itself, even when loading fails, so it must
  // not be closed again here.
  SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
  if (!surface) throw TToolError("\"" + source + "\" is not a readable PNG picture: " + IMG_GetError());
  const TPictureSize size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

// Shared by the add command and the manifest. The file's bytes go into the archive as they were
// read; for an image the pattern size is settled and checked first, and for a plain file it is
// written as 0 x 0.
void AddRecord(TKitArchive& archive, const std::string& key, const std::filesystem::path& file, bool image,
               std::uint32_t patternWidth, std::uint32_t patternHeight) {
  const std::vector<std::uint8_t> bytes = ReadFile(file);
  if (image) {
    const TPictureSize size = PictureSize(bytes, file.string());
    // 0 means one pattern covering the picture.
    if (patternWidth == 0) patternWidth = static_cast<std::uint32_t>(size.Width);
    // Width and height are filled in separately, so "0 32" on a picture of 256x64 means strips of
    // 256x32. Doing this before the size check means a 0 can never fail it.
    if (patternHeight == 0) patternHeight = static_cast<std::uint32_t>(size.Height);
    if (patternWidth > static_cast<std::uint32_t>(size.Width) || patternHeight > static_cast<std::uint32_t>(size.Height))
      throw TToolError("pattern " + std::to_string(patternWidth) + "x" + std::to_string(patternHeight) +
                       " of \"" + key + "\" is larger than the picture (" + std::to_string(size.Width) + "x" +
                       std::to_string(size.Height) + ")");
  }
  if (!archive.WriteRecord(key, bytes, image ? KitRecordImage : KitRecordFile, image ? patternWidth : 0,
                           image ? patternHeight : 0))
    throw TToolError(archive.LastError());
}

// Keeps empty fields, so the count is the number of tabs plus one and a doubled tab shows up as a
// wrong field count in AddManifest. Even an empty line gives one field, so fields[0] exists.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

void AddManifest(TKitArchive& archive, const std::filesystem::path& manifest) {
  std::ifstream in(manifest);
  if (!in) throw TToolError("cannot read manifest \"" + manifest.string() + "\"");
  // For a manifest named without a folder this is empty, and relative files are then looked up
  // from the working directory.
  const std::filesystem::path folder = manifest.parent_path();
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so the number in an error matches what
    // an editor shows.
    ++lineNumber;
    // Removes the carriage return that a file with Windows line ends leaves behind; it would
    // otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::string where = manifest.string() + ":" + std::to_string(lineNumber) + ": ";
    const std::vector<std::string> fields = SplitTabs(line);
    const auto resolve = [&](const std::string& file) {
      const std::filesystem::path path(file);
      return path.is_absolute() ? path : folder / path;
    };
    try {
      if (fields[0] == "image") {
        if (fields.size() != 5) throw TToolError("an image line needs image<TAB>KEY<TAB>FILE<TAB>PW<TAB>PH");
        const auto width = ParseSize(fields[3]);
        const auto height = ParseSize(fields[4]);
        if (!width || !height) throw TToolError("pattern size must be two whole numbers");
        AddRecord(archive, fields[1], resolve(fields[2]), true, *width, *height);
      } else if (fields[0] == "file") {
        if (fields.size() != 3) throw TToolError("a file line needs file<TAB>KEY<TAB>FILE");
        AddRecord(archive, fields[1], resolve(fields[2]), false, 0, 0);
      } else {
        throw TToolError("unknown record type \"" + fields[0] + "\" (expected image or file)");
      }
    } catch (const TToolError& error) {
      // Errors from AddRecord and from the checks above know nothing of the manifest, so the file
      // and line are put in front here.
      throw TToolError(where + error.Message);
    }
  }
  if (in.bad()) throw TToolError("cannot read manifest \"" + manifest.string() + "\"");
}

// Open takes no arguments, so the file name and mode must be set on the archive before it is
// called.
void OpenArchive(TKitArchive& archive, const std::string& fileName, TKitArchiveMode mode) {
  archive.FileName = fileName;
  archive.OpenMode = mode;
  if (!archive.Open()) throw TToolError(archive.LastError());
}

void Save(TKitArchive& archive) {
  if (!archive.Save()) throw TToolError(archive.LastError());
}

// Does not open an existing archive, since its records are to be replaced anyway. A bad manifest
// line throws before Save is reached.
int Create(const std::vector<std::string>& args) {
  if (args.size() < 1 || args.size() > 2) return BadUsage("create takes ARCHIVE [MANIFEST]");
  TKitArchive archive;
  archive.FileName = args[0];
  archive.OpenMode = TKitArchiveMode::Update;
  archive.ClearRecords();
  if (args.size() == 2) AddManifest(archive, args[1]);
  Save(archive);
  return ExitOk;
}

int Add(const std::vector<std::string>& args) {
  bool image = false;
  std::uint32_t width = 0, height = 0;
  // --image is recognised only as the fourth argument with exactly two numbers behind it. Six
  // arguments with another word there fall through to the count check and are refused.
  if (args.size() == 6 && args[3] == "--image") {
    const auto w = ParseSize(args[4]);
    const auto h = ParseSize(args[5]);
    if (!w || !h) return BadUsage("--image needs two whole numbers PW PH");
    image = true;
    width = *w;
    height = *h;
  } else if (args.size() != 3) {
    return BadUsage("add takes ARCHIVE KEY FILE [--image PW PH]");
  }
  TKitArchive archive;
  OpenArchive(archive, args[0], TKitArchiveMode::Update);
  AddRecord(archive, args[1], args[2], image, width, height);
  Save(archive);
  return ExitOk;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return BadUsage("list takes ARCHIVE");
  TKitArchive archive;
  OpenArchive(archive, args[0], TKitArchiveMode::ReadOnly);
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const TKitRecordInfo* record = archive.Record(i);
    // The size printed is that of the original data, not the possibly compressed size in the
    // archive.
    std::cout << record->Key << '\t' << (record->Kind == KitRecordImage ? "image" : "file") << '\t'
              << record->OriginalSize << '\n';
  }
  // Turns a failed write, for example to a full disk, into an error status, since the stream does
  // not throw by itself.
  return std::cout.good() ? ExitOk : ExitError;
}

int Extract(const std::vector<std::string>& args) {
  if (args.size() != 3) return BadUsage("extract takes ARCHIVE KEY OUTFILE");
  TKitArchive archive;
  OpenArchive(archive, args[0], TKitArchiveMode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  // The record is read before OUTFILE is opened, so an unknown key does not empty a file that
  // already exists.
  if (!archive.ReadRecord(args[1], bytes)) throw TToolError(archive.LastError());
  std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing first writes out what is still buffered, so the one check below covers a failed open,
  // a failed write and a failed flush.
  out.close();
  if (!out) throw TToolError("cannot write \"" + args[2] + "\"");
  return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (all.empty()) return BadUsage("no command given");
  const std::string& command = all[0];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage;
    return ExitOk;
  }
  const std::vector<std::string> args(all.begin() + 1, all.end());
  try {
    if (command == "create") return Create(args);
    if (command == "add") return Add(args);
    if (command == "list") return List(args);
    if (command == "extract") return Extract(args);
  } catch (const TToolError& error) {
    std::cerr << "ksdb: " << error.Message << '\n';
    return ExitError;
  } catch (const std::exception& error) {
    std::cerr << "ksdb: " << error.what() << '\n';
    return ExitError;
  }
  // Reached only when no command matched, because each branch above returns and both handlers do
  // too.
  return BadUsage("unknown command \"" + command + "\"");
}
