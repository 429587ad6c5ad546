// sfxsynth: renders one sound-effect recipe into a 16-bit 44.1 kHz mono WAV file.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "AudioFile.h"
#include "Recipe.h"
#include "Synth.h"

namespace {

// The stream is a parameter because requested help goes to stdout and usage errors go to stderr.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: sfxsynth RECIPE -o OUT.wav [--info]\n"
      "       sfxsynth --help\n"
      "Renders the effect RECIPE into OUT.wav (16-bit PCM, 44100 Hz, mono, peak normalised).\n"
      "  -o FILE   the WAV file to write (written to FILE.part, then renamed)\n"
      "  --info    print length, peak and RMS level of the result\n"
      "Exit status: 0 done, 1 bad recipe or I/O error, 2 bad usage.\n\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  std::string recipePath, outputPath;
  bool info = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      std::fputs(sfx::RecipeFormatHelp(), stdout);
      return 0;
    }
    if (arg == "-o") {
      // Without this check, the ++i below would step past the last argument.
      if (i + 1 >= argc) {
        std::fputs("sfxsynth: -o needs a file name\n", stderr);
        return 2;
      }
      // The next argument is taken as it is, even if it starts with a dash, so "-o --info" names a
      // file "--info". A repeated -o replaces the earlier name.
      outputPath = argv[++i];
    } else if (arg == "--info") {
      info = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "sfxsynth: unknown option '%s'\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    } else if (recipePath.empty()) {
      recipePath = arg;
    } else {
      std::fprintf(stderr, "sfxsynth: more than one recipe given ('%s')\n", argv[i]);
      return 2;
    }
  }
  if (recipePath.empty() || outputPath.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  // Writing comes after parsing and rendering, so a bad recipe ends with status 1 before the
  // output is touched.
  try {
    const auto bytes = audio::ReadFileBytes(recipePath);
    const std::string text(bytes.begin(), bytes.end());
    // The path is passed as the source name, which parse errors put in front of the line number.
    const sfx::TRecipe recipe = sfx::ParseRecipe(text, recipePath);
    const audio::TAudioBuffer sound = sfx::Render(recipe);
    audio::WriteWav16(outputPath, sound);
    if (info)
      std::printf("%s: %.3f s, peak %.2f dBFS, RMS %.2f dBFS\n", outputPath.c_str(), sound.Seconds(),
                  audio::ToDecibels(audio::PeakOf(sound.Samples)), audio::ToDecibels(audio::RmsOf(sound.Samples)));
  } catch (const sfx::TRecipeError& e) {
    // TRecipeError derives from std::runtime_error, so its handler must stand before the general
    // one. Parse messages already name the recipe, so no path is added here.
    std::fprintf(stderr, "sfxsynth: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxsynth: %s: %s\n", recipePath.c_str(), e.what());
    return 1;
  }
  return 0;
}
