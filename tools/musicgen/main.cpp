// musicgen: turns a score into a Standard MIDI File, renders it with FluidSynth and
// encodes a seamless Ogg Vorbis loop with oggenc.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "Arranger.h"
#include "AudioFile.h"
#include "MidiFile.h"
#include "Render.h"
#include "Score.h"

namespace {

// The stream is a parameter because the text is the answer on stdout for --help but part of an
// error on stderr after bad usage. fputs prints the percent sign in the text as it stands, where
// printf would read it as a format.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: musicgen SCORE -o OUT.ogg [options]\n"
      "       musicgen SCORE --midi OUT.mid            (MIDI only)\n"
      "       musicgen SCORE --check                   (read the score only)\n"
      "       musicgen --help\n"
      "Options:\n"
      "  -o FILE            the Ogg Vorbis loop to write\n"
      "  --midi FILE        also keep the MIDI file\n"
      "  --wav FILE         also keep the loop as 16-bit WAV\n"
      "  --soundfont FILE   General MIDI soundfont (default /usr/share/sounds/sf2/FluidR3_GM.sf2)\n"
      "  --fluidsynth PROG  FluidSynth program (default fluidsynth)\n"
      "  --oggenc PROG      Vorbis encoder (default oggenc)\n"
      "  --quality Q        oggenc quality -1..10 (default 4)\n"
      "  --info             print length, levels and the loop seam\n"
      "The piece is rendered once plus a few bars of its beginning; that tail is laid over\n"
      "the head so the end flows into the start. The tempo is moved by at most 2 % (in\n"
      "practice far less) so the loop lasts a whole number of 20 ms steps, which lets the\n"
      "renderer play the tail exactly like the head; rendering runs at 48 kHz and the loop\n"
      "is resampled to 44.1 kHz. The level is normalised to -18 dBFS RMS with peaks at\n"
      "most -1 dBFS.\n"
      "Exit status: 0 done, 1 bad score or failed rendering, 2 bad usage.\n\n",
      to);
}

struct TOptions {
  std::string Score, Output, Midi, Wav;
  bool Check = false;
  bool Info = false;
  music::TRenderSettings Render;
};

// Deletes the file at Path when it leaves scope, so intermediate files go away on a normal return
// and also when a later step throws out of Run. It does not create the file; removing a path that
// was never written simply fails, and that result is ignored.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string path) : Path(std::move(path)) {}
  ~TTemporaryFile() { std::remove(Path.c_str()); }
  // A copy would delete the same path a second time, possibly while the first object still needs
  // the file.
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  const std::string Path;
};

// Failures are thrown and reach the handlers in main, so returning 0 means success. --check
// returns before the first write, even when output files are also named, and without -o the work
// ends once the MIDI file is written.
int Run(const TOptions& options) {
  const auto bytes = audio::ReadFileBytes(options.Score);
  music::TScore score = music::ParseScore(std::string(bytes.begin(), bytes.end()), options.Score);
  // The adjusted tempo replaces the written one before arranging, so each later use of score sees
  // the same value, both for the length printed by --check and for the frame count of the loop.
  score.Tempo = music::GridTempo(score.FormTicks(), score.Tempo);
  const music::TArrangement arrangement = music::Arrange(score);
  if (options.Check) {
    std::printf("%s: %zu notes, loop %.2f s at %.3f quarters a minute\n", options.Score.c_str(), arrangement.NoteCount,
                static_cast<double>(arrangement.LoopTicks) * score.SecondsPerTick(), score.Tempo);
    return 0;
  }
  const auto midi = music::EncodeMidi(score, arrangement);
  if (!options.Midi.empty()) audio::WriteFileBytes(options.Midi, midi);
  if (options.Output.empty()) return 0;

  // The guards exist before the files do, so a failure in any step from here on still cleans up.
  TTemporaryFile midiFile(options.Output + ".render.mid");
  TTemporaryFile renderFile(options.Output + ".render.wav");
  TTemporaryFile loopFile(options.Output + ".loop.wav");
  audio::WriteFileBytes(midiFile.Path, midi);
  // Float output keeps the render free of 16-bit rounding, and ParseWav does not clamp float
  // samples, so the level can wait for Normalise. The switches -i and -n keep FluidSynth from
  // waiting for shell or live MIDI input.
  std::vector<std::string> synth = {options.Render.FluidSynth, "-F", renderFile.Path, "-r", std::to_string(music::kRenderRate), "-i", "-n", "-q",
                                     "-O", "float", "-T", "wav", "-g", "0.5"};
  // The chorus unit costs a third of the rendering time; leave it off when nothing uses it.
  const bool chorus = std::any_of(score.Instruments.begin(), score.Instruments.end(), [](const auto& i) { return i.Chorus > 0; });
  if (!chorus) synth.insert(synth.end(), {"-o", "synth.chorus.active=0"});
  // The soundfont and the MIDI file go last because FluidSynth expects its options, including the
  // optional chorus setting, ahead of the files.
  synth.insert(synth.end(), {options.Render.SoundFont, midiFile.Path});
  music::RunProgram(synth);
  const audio::TAudioBuffer render = audio::ReadWav(renderFile.Path);
  if (render.Rate != music::kRenderRate)
    throw music::TRenderError("FluidSynth rendered at " + std::to_string(render.Rate) + " Hz, not " + std::to_string(music::kRenderRate));
  const double seconds = static_cast<double>(arrangement.LoopTicks) * score.SecondsPerTick();
  // Rounding keeps a product that lands just below a whole number from losing a frame: 20 s at
  // 48000 Hz gives 960000 frames even if the multiplication yields 959999.9999.
  const auto loopFrames = static_cast<std::size_t>(std::llround(seconds * render.Rate));
  const auto seamFrames = static_cast<std::size_t>(music::kSeamSeconds * render.Rate);
  const auto crossFrames = static_cast<std::size_t>(music::kCrossoverSeconds * render.Rate);
  audio::TAudioBuffer loop = music::ResampleLoop(music::MakeSeamlessLoop(render, loopFrames, seamFrames, crossFrames), music::kOutputRate);
  const double mismatch = music::SeamMismatchDb(render, loopFrames, seamFrames, crossFrames);
  // Has to precede both WAV writes, because EncodeWav16 clips whatever lies outside the 16-bit
  // range.
  music::Normalise(loop, options.Render.TargetRmsDb, options.Render.PeakDb);
  audio::WriteWav16(loopFile.Path, loop);
  if (!options.Wav.empty()) audio::WriteWav16(options.Wav, loop);

  // The encoder writes to a side name that is renamed only after it has finished, so an earlier
  // output survives a failed encoding.
  const std::string encoded = options.Output + ".part";
  // A serial number of its own for each track, but the same on every build, so the same
  // score always encodes to the same bytes.
  std::uint32_t serial = 2166136261u;
  // FNV-1a hash of the file name without its directory, so another output folder gives the same
  // serial. With no slash, find_last_of returns npos and adding 1 wraps to 0, which takes the
  // whole string. The unsigned product wraps modulo 2^32, and the mask below keeps 31 bits, so the
  // value is also non-negative as a signed 32-bit number.
  for (const char c : options.Output.substr(options.Output.find_last_of('/') + 1)) serial = (serial ^ static_cast<std::uint8_t>(c)) * 16777619u;
  std::vector<std::string> encode = {options.Render.OggEnc, "-Q", "-q", std::to_string(options.Render.Quality),
                                     "-s", std::to_string(serial & 0x7FFFFFFF), "-o", encoded};
  if (!score.Title.empty()) encode.insert(encode.end(), {"-t", score.Title});
  encode.push_back(loopFile.Path);
  try {
    music::RunProgram(encode);
  } catch (...) {
    std::remove(encoded.c_str());
    throw;
  }
  if (std::rename(encoded.c_str(), options.Output.c_str()) != 0) {
    std::remove(encoded.c_str());
    throw music::TRenderError("cannot rename " + encoded + " to " + options.Output);
  }
  if (options.Info) {
    const music::TLoopStats stats = music::MeasureLoop(loop);
    std::printf("%s: %.2f s, peak %.2f dBFS, RMS %.2f dBFS, seam step %.4f (typical step %.4f), crossover mismatch %.1f dB, %zu notes\n",
                options.Output.c_str(), stats.Seconds, stats.PeakDb, stats.RmsDb, stats.SeamJump, stats.TypicalStep,
                mismatch, arrangement.NoteCount);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as it stands and moves i past it, so the loop does not read it again
    // as an option. A leading dash is accepted, which is what lets '--quality -1' work. A lambda
    // cannot return from main, hence std::exit.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "musicgen: %s needs a value\n", argv[i]);
        std::exit(2);
      }
      into = argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      std::fputs(music::ScoreFormatHelp(), stdout);
      return 0;
    }
    if (arg == "-o") value(options.Output);
    else if (arg == "--midi") value(options.Midi);
    else if (arg == "--wav") value(options.Wav);
    else if (arg == "--soundfont") value(options.Render.SoundFont);
    else if (arg == "--fluidsynth") value(options.Render.FluidSynth);
    else if (arg == "--oggenc") value(options.Render.OggEnc);
    else if (arg == "--quality") {
      std::string q;
      value(q);
      try {
        options.Render.Quality = std::stod(q);
      } catch (const std::exception&) {
        // A value outside the valid range, so text that is not a number fails the check below and
        // shares its message.
        options.Render.Quality = -99;
      }
      if (options.Render.Quality < -1 || options.Render.Quality > 10) {
        std::fprintf(stderr, "musicgen: --quality must be a number from -1 to 10\n");
        return 2;
      }
    } else if (arg == "--check") options.Check = true;
    else if (arg == "--info") options.Info = true;
    else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "musicgen: unknown option '%s'\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    } else if (options.Score.empty()) options.Score = arg;
    else {
      std::fprintf(stderr, "musicgen: more than one score given ('%s')\n", argv[i]);
      return 2;
    }
  }
  // A score alone is not enough: there must be a result to produce, from -o, --midi or --check.
  // --wav does not count, since the loop it saves is made only on the way to the Ogg file.
  if (options.Score.empty() || (options.Output.empty() && options.Midi.empty() && !options.Check)) {
    PrintUsage(stderr);
    return 2;
  }
  // ParseScore was given the path, so its errors are printed as they come, while other errors get
  // the score path put in front. Both handlers fall through to exit status 1.
  try {
    return Run(options);
  } catch (const music::TScoreError& e) {
    std::fprintf(stderr, "musicgen: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "musicgen: %s: %s\n", options.Score.c_str(), e.what());
  }
  return 1;
}
