/*
 * Turns the argument list into a TKSRunOptions in two stages: a loop that reads the arguments one
 * by one, then checks on options that depend on each other. The first problem ends the reading and
 * is left as text in Error, with the options read so far still in the result, so a caller must
 * look at Error before using them.
 */
#include "KSRunOptions.h"

#include "KSQuote.h"

#include <charconv>
#include <limits>

namespace {

// Accepts only text that is a number from end to end: "12x", " 12" and "+12" all fail, as does a
// value too large for T. On "12x" out has already received 12, so it means nothing after a false
// return.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && !text.empty();
}

// "FILE@FRAME": the last '@' separates, so file names may contain '@'.
bool ParseFrameFile(const std::string& text, TKSFrameFile& out) {
  // "a@b@12" gives the path "a@b" and frame 12. "@12" fails for want of a path and "shot.png@" for
  // want of a number.
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  out.Path = text.substr(0, at);
  return ParseNumber(text.substr(at + 1), out.Frame) && out.Frame >= 0;
}

}  // namespace

TKSParseResult ParseRunOptions(const std::vector<std::string>& args) {
  TKSParseResult result;
  TKSRunOptions& o = result.Options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop does not read it again as an option. Whatever follows
    // is taken, even another option: "--frames --fast" complains about '--fast'. The reference arg
    // still names the option afterwards, as the messages need.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.Error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // An empty name would quietly mean the default folder, or no file at all.
    auto name = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (!out.empty()) return true;
      result.Error = arg + " needs " + what + ", not an empty argument";
      return false;
    };
    std::string v;
    // Reading goes on after this flag, so a bad argument later in the list still sets Error.
    if (arg == "--help" || arg == "-h") {
      o.ShowHelp = true;
    } else if (arg == "--version") {
      o.ShowVersion = true;
    } else if (arg == "--headless") {
      o.Headless = true;
    } else if (arg == "--fast") {
      o.Fast = true;
    } else if (arg == "--paint-every-frame") {
      o.PaintEveryFrame = true;
    } else if (arg == "--frames") {
      // A break in this chain leaves the for loop, so the remaining arguments stay unread and the
      // first error is the one reported.
      if (!value(v)) break;
      if (!ParseNumber(v, o.Frames) || o.Frames < 0) {
        result.Error = "--frames needs a whole number of frames, not " + QuoteForMessage(v);
        break;
      }
    } else if (arg == "--seed") {
      if (!value(v)) break;
      // The unsigned 32-bit type sets the range: 4294967295 passes, while 4294967296 and -1 are
      // refused. The local keeps o.Seed untouched on failure.
      std::uint32_t seed = 0;
      if (!ParseNumber(v, seed)) {
        result.Error = "--seed needs a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not " + QuoteForMessage(v);
        break;
      }
      o.Seed = seed;
    } else if (arg == "--data-dir") {
      if (!name(o.DataDir, "a folder")) break;
    } else if (arg == "--save-dir") {
      if (!name(o.SaveDir, "a folder")) break;
    } else if (arg == "--script") {
      if (!name(o.ScriptFile, "a file name")) break;
    } else if (arg == "--record") {
      if (!name(o.RecordFile, "a file name")) break;
    } else if (arg == "--step") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.Step) || o.Step < FirstStep || o.Step > LastStep) {
        result.Error = "--step needs a step from " + std::to_string(FirstStep) + " to " + std::to_string(LastStep) +
                       ", not " + QuoteForMessage(v);
        break;
      }
    } else if (arg == "--on-foot" || arg == "--mounted") {
      const bool onFoot = arg == "--on-foot";
      // Repeating the same choice is allowed; only the opposite one is an error.
      if (o.StepOnFoot && *o.StepOnFoot != onFoot) {
        result.Error = "--on-foot and --mounted exclude each other";
        break;
      }
      o.StepOnFoot = onFoot;
    } else if (arg == "--autoplay") {
      o.Autoplay = true;
    } else if (arg == "--own-profile") {
      o.OwnProfile = true;
    } else if (arg == "--screenshot" || arg == "--dump") {
      if (!value(v)) break;
      // Each use appends an entry, whereas a repeated option with a single value keeps the last
      // one.
      TKSFrameFile ff;
      if (!ParseFrameFile(v, ff)) {
        result.Error = arg + " needs FILE@FRAME, not " + QuoteForMessage(v);
        break;
      }
      (arg == "--dump" ? o.Dumps : o.Screenshots).push_back(ff);
    } else {
      result.Error = "unknown argument " + QuoteForMessage(arg);
      break;
    }
  }
  // These checks wait until all arguments are read, so "--autoplay --step 5" and "--step 5
  // --autoplay" are equally good. Step 0 stands for no --step. Each check requires an empty Error,
  // so one message survives.
  if (result.Error.empty() && o.StepOnFoot && o.Step == 0) {
    result.Error = std::string(*o.StepOnFoot ? "--on-foot" : "--mounted") + " needs --step";
  }
  if (result.Error.empty() && o.Autoplay && o.Step == 0) result.Error = "--autoplay needs --step";
  if (result.Error.empty() && o.OwnProfile && (o.Step == 0 || o.SaveDir.empty())) {
    result.Error = "--own-profile needs --step and --save-dir";
  }
  return result;
}

// The step range is written out here, while the --step error message takes it from FirstStep and
// LastStep; a change to those constants needs a change to this text too.
std::string RunOptionsHelp(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "Sentinel of Marisol: a storybook platform game.\n"
         "\n"
         "Options:\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             no window and no audio device; draws into memory, painting\n"
         "                         only the frames a screenshot keeps\n"
         "  --paint-every-frame    with --headless: paint every frame (to measure the cost)\n"
         "  --frames N             stop after N frames\n"
         "  --fast                 no frame cap\n"
         "  --seed S               fixed random seed (default: from the clock)\n"
         "  --data-dir DIR         game data folder (default: data/ beside the executable,\n"
         "                         else ../share/sentinel-of-marisol from its folder)\n"
         "  --save-dir DIR         folder of profiles.sav (default: $XDG_DATA_HOME/Sentinel of Marisol,\n"
         "                         else ~/.local/share/Sentinel of Marisol)\n"
         "  --screenshot FILE@N    write a PNG of the screen after frame N (repeatable)\n"
         "  --dump FILE@N          write the engine's state after frame N (repeatable)\n"
         "  --script FILE          replay timed input (mouse, keys, text) from FILE\n"
         "  --record FILE          write the input of this run as a script\n"
         "  --step N               play step N (1..98) with a throwaway profile: loading screen,\n"
         "                         map, then the step; saves go to a temporary folder unless\n"
         "                         --save-dir is given\n"
         "  --on-foot, --mounted   with --step: the hero starts on foot or on his horse\n"
         "  --autoplay             with --step: a player program plays the step with the mouse\n"
         "                         and ends the run when it is won or given up (see --record)\n"
         "  --own-profile          with --step N and --save-dir: the save's current profile,\n"
         "                         which must stand at step N, plays it (no throwaway profile)\n";
}
