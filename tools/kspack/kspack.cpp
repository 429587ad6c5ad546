// kspack: command-line front end of TPackedStreams.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "streams/KSPackedStreams.h"

namespace {

// Returned when the work itself fails; a wrong command line returns 2, so a calling script can
// tell the two apart.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage:\n"
    "  kspack create OUT [--compress|--no-compress] [--encrypt|--no-encrypt] [--key K] NAME=FILE...\n"
    "  kspack list FILE [--key K]\n"
    "  kspack extract FILE NAME OUTFILE [--key K]     (OUTFILE - writes to standard output)\n"
    "  kspack add FILE NAME=FILE... [options as create]\n"
    "  kspack --help\n"
    "\n"
    "create writes a new container (overwriting OUT). add puts entries into FILE, creating it\n"
    "when missing; an entry of the same name (letter case ignored) is replaced, and the\n"
    "container keeps its compression and encryption unless an option says otherwise.\n"
    "list prints one entry a line: NAME<TAB>SIZE.\n"
    "Defaults: no compression, encryption on, the build's container key (as the game's\n"
    "own containers are written).\n";

// Thrown for a wrong command line: main prints the message followed by the usage text and returns
// 2. Neither this nor Failure derives from std::exception, so main needs a separate handler for
// both.
struct UsageError {
  std::string Message;
};
struct Failure {
  std::string Message;
};

// Compress and Encrypt have three states. Left unset they mean "not mentioned", which create turns
// into fixed defaults and add into the settings of the existing container. Positional[0] is the
// container path for every command.
struct Options {
  std::optional<bool> Compress;
  std::optional<bool> Encrypt;
  std::string Key = DefaultContainerKey();
  std::vector<std::string> Positional;
};

// Options and positional arguments may be mixed in any order, and a repeated option overrides the
// earlier one.
Options ParseOptions(int argc, char** argv, int first) {
  Options options;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--compress") {
      options.Compress = true;
    } else if (arg == "--no-compress") {
      options.Compress = false;
    } else if (arg == "--encrypt") {
      options.Encrypt = true;
    } else if (arg == "--no-encrypt") {
      options.Encrypt = false;
    } else if (arg == "--key") {
      // The next argument is taken as the key whatever it looks like, even if it starts with two
      // dashes.
      if (i + 1 >= argc) throw UsageError{"--key needs a value"};
      options.Key = argv[++i];
    } else if (arg.size() > 2 && arg.starts_with("--")) {
      throw UsageError{"unknown option " + arg};
    } else {
      // A single dash lands here rather than among the unknown options, which is how extract
      // receives it as OUTFILE.
      options.Positional.push_back(arg);
    }
  }
  return options;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{path + ": cannot open (" + std::strerror(errno) + ")"};
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets eof and fail but not bad, so this catches only real read
  // errors.
  if (in.bad()) throw Failure{path + ": read error"};
  return data;
}

struct Item {
  std::string Name;
  std::vector<std::uint8_t> Data;
};

std::vector<Item> ReadItems(const std::vector<std::string>& entries) {
  if (entries.empty()) throw UsageError{"no NAME=FILE given"};
  std::vector<Item> items;
  for (const auto& entry : entries) {
    // The first equals sign splits the entry, so a file path may contain more of them: "a=b=c" is
    // entry "a" read from file "b=c". An empty name or an empty path is refused.
    const auto equals = entry.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size()) {
      throw UsageError{"expected NAME=FILE, got '" + entry + "'"};
    }
    // The position of the equals sign is also the length of the name in bytes.
    if (equals > 0xFFFF) throw UsageError{"entry name longer than 65535 bytes"};
    items.push_back({entry.substr(0, equals), ReadWholeFile(entry.substr(equals + 1))});
  }
  return items;
}

// The key has to be set before loading. Container and file system errors become a Failure that
// names the path.
void Load(TPackedStreams& streams, const std::string& path, const std::string& key) {
  streams.Key = key;
  try {
    streams.LoadFromFile(path);
  } catch (const ECorruptFile& error) {
    throw Failure{path + ": " + error.what() + " (damaged, not a container, or another key)"};
  } catch (const std::filesystem::filesystem_error& error) {
    throw Failure{path + ": cannot open (" + error.code().message() + ")"};
  }
}

void Save(const TPackedStreams& streams, const std::string& path) {
  try {
    streams.SaveToFile(path);
  } catch (const std::filesystem::filesystem_error& error) {
    throw Failure{path + ": cannot write (" + error.code().message() + ")"};
  } catch (const std::invalid_argument& error) {
    throw Failure{error.what()};
  }
}

int Create(const Options& options) {
  if (options.Positional.empty()) throw UsageError{"create needs OUT"};
  const std::vector<std::string> entries(options.Positional.begin() + 1, options.Positional.end());
  // All inputs are read into memory before anything is saved, so a missing input file ends the
  // command with OUT untouched.
  const auto items = ReadItems(entries);
  TPackedStreams streams;
  streams.Compressed = options.Compress.value_or(false);
  // Encryption is on unless --no-encrypt was given.
  streams.Encrypted = options.Encrypt.value_or(true);
  streams.Key = options.Key;
  for (const auto& item : items) {
    if (!streams.AddStream(item.Name, item.Data)) throw Failure{"entry '" + item.Name + "' given twice"};
  }
  Save(streams, options.Positional[0]);
  return 0;
}

// Builds a second container instead of changing the loaded one. New items go in first and the old
// entries follow, so that AddStream, which returns false for a name already present, keeps the new
// data. The one key given serves both for reading the old file and for writing the merged one.
int Add(const Options& options) {
  if (options.Positional.empty()) throw UsageError{"add needs FILE"};
  const std::string& path = options.Positional[0];
  const std::vector<std::string> entries(options.Positional.begin() + 1, options.Positional.end());
  const auto items = ReadItems(entries);
  TPackedStreams old;
  // These two values take effect when FILE does not exist yet; they match the defaults of create.
  old.Compressed = false;
  old.Encrypted = true;
  if (std::filesystem::exists(path)) Load(old, path, options.Key);

  TPackedStreams merged;
  merged.Compressed = options.Compress.value_or(old.Compressed);
  merged.Encrypted = options.Encrypt.value_or(old.Encrypted);
  merged.Key = options.Key;
  for (const auto& item : items) {
    // Only new items are in the container at this point, so a refusal means a name was repeated on
    // the command line.
    if (!merged.AddStream(item.Name, item.Data)) throw Failure{"entry '" + item.Name + "' given twice"};
  }
  for (const auto& name : old.Names()) {
    std::vector<std::uint8_t> data;
    old.GetStream(name, data);
    merged.AddStream(name, data);  // refused when replaced by a new entry
  }
  Save(merged, path);
  return 0;
}

int List(const Options& options) {
  if (options.Positional.size() != 1) throw UsageError{"list needs exactly FILE"};
  TPackedStreams streams;
  Load(streams, options.Positional[0], options.Key);
  for (const auto& name : streams.Names()) {
    std::vector<std::uint8_t> data;
    // The entry is fetched in full just to learn its size.
    streams.GetStream(name, data);
    std::cout << name << '\t' << data.size() << '\n';
  }
  return 0;
}

int Extract(const Options& options) {
  if (options.Positional.size() != 3) throw UsageError{"extract needs FILE NAME OUTFILE"};
  const std::string& path = options.Positional[0];
  const std::string& name = options.Positional[1];
  const std::string& outPath = options.Positional[2];
  TPackedStreams streams;
  Load(streams, path, options.Key);
  std::vector<std::uint8_t> data;
  // The lookup comes before OUTFILE is opened, so an unknown name does not truncate an existing
  // file.
  if (!streams.GetStream(name, data)) throw Failure{path + ": no entry named '" + name + "'"};
  if (outPath == "-") {
    std::cout.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing first lets a failed write of buffered data show up in the stream state tested next.
    std::cout.flush();
    if (!std::cout) throw Failure{"cannot write to standard output"};
    return 0;
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing writes out what is still buffered, so the stream is tested only afterwards. A failed
  // open is also reported by that test.
  out.close();
  if (!out) throw Failure{outPath + ": cannot write (" + std::strerror(errno) + ")"};
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  const std::string command = argv[1];
  // Help that was asked for goes to standard output with status 0, while a call without arguments
  // prints the same text to standard error and returns 2.
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  try {
    const Options options = ParseOptions(argc, argv, 2);
    if (command == "create") return Create(options);
    if (command == "add") return Add(options);
    if (command == "list") return List(options);
    if (command == "extract") return Extract(options);
    // Options are parsed before the command is looked at, so a bad option is reported ahead of an
    // unknown command.
    throw UsageError{"unknown command '" + command + "'"};
  } catch (const UsageError& error) {
    std::cerr << "kspack: " << error.Message << "\n" << kUsage;
    return kExitUsage;
  } catch (const Failure& error) {
    std::cerr << "kspack: " << error.Message << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << "kspack: " << error.what() << "\n";
    return kExitError;
  }
}
