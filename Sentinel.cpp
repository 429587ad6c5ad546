// Program entry: reads the flags, creates the main window and runs it.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "KSEngineReport.h"
#include "KSRunOptions.h"
#include "KSUnit1.h"
#include "game/KSCommands.h"
#include "kit/KitArchive.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const TKSParseResult parsed = ParseRunOptions(args);
  if (!parsed.Error.empty()) {
    std::cerr << "sentinel: " << parsed.Error << "\nTry 'sentinel --help'.\n";
    return 2;
  }
  if (parsed.Options.ShowHelp) {
    std::cout << RunOptionsHelp("sentinel");
    return 0;
  }
  if (parsed.Options.ShowVersion) {
    std::cout << "Sentinel of Marisol " << SENTINEL_VERSION << '\n';
    return 0;
  }
  try {
    TForm1 form(parsed.Options, InstallGame);
    return form.Run();
  } catch (const EKitDataFault& error) {
    ReportError(DataFaultMessage(error.what()), nullptr);
    return 1;
  } catch (const std::exception& error) {
    // Start-up failures (a missing configuration, an unreadable archive) end here.
    ReportError(error.what(), nullptr);
    return 1;
  }
}
