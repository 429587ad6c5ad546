// The command-line flags on hostile argument lists (the input's NUL bytes part the
// arguments). A refusal is one line of text; an accepted list keeps every bound the game
// trusts without looking again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "KSRunOptions.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  const TKSParseResult result = ParseRunOptions(args);
  if (!result.Error.empty()) {
    Require(result.Error.find('\n') == std::string::npos);
    return 0;
  }
  const TKSRunOptions& o = result.Options;
  Require(o.Frames >= -1);
  Require(o.Step == 0 || (o.Step >= FirstStep && o.Step <= LastStep));
  Require(!o.Autoplay || o.Step != 0);
  Require(!o.StepOnFoot || o.Step != 0);
  for (const auto* files : {&o.Screenshots, &o.Dumps}) {
    for (const TKSFrameFile& file : *files) Require(!file.Path.empty() && file.Frame >= 0);
  }
  return 0;
}
