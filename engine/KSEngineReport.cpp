#include "KSEngineReport.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "KSEngine.h"
#include "KSFullscreen.h"
#include "KSProfileStore.h"
#include "KSUnit1.h"
#include "kit/Sprites.h"

void ReportError(const std::string& message, SDL_Window* window) {
  std::cerr << "sentinel: " << message << std::endl;
  if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sentinel of Marisol", message.c_str(), window);
}

std::string DataFaultMessage(const std::string& fault) {
  return "The game's data is damaged: " + fault + " Reinstall the game's data folder.";
}

std::string EngineDump(const TKSEngine& engine) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2);
  out << "frame " << engine.FrameCount << '\n';
  out << "command " << static_cast<int>(engine.Command) << " tick " << engine.CommandTick
      << " done " << (engine.CommandDone ? 1 : 0) << '\n';
  out << "paused " << (engine.Paused ? 1 : 0) << '\n';
  out << "intransition " << (engine.InTransition ? 1 : 0) << '\n';
  {
    const TForm1& form = engine.Form;
    const TKSSize window{form.ClientWidth(), form.ClientHeight()};
    const TKSSize drawable = form.DrawableSize();
    const TKSPanel& panel = form.Panel1;
    const TKSWindowPlace& place = form.WindowedPlace;
    out << "display fullscreen " << (engine.FullScreen && engine.FullScreen->Active() ? 1 : 0) << " setting "
        << (engine.Profiles && engine.Profiles->Settings.Fullscreen ? 1 : 0) << " window " << window.Width << ' '
        << window.Height << " drawable " << drawable.Width << ' ' << drawable.Height << " panel " << panel.Left
        << ' ' << panel.Top << ' ' << panel.Width << ' ' << panel.Height << " place " << place.Left << ' '
        << place.Top << ' ' << place.Width << ' ' << place.Height << ' ' << (place.Maximized ? 1 : 0) << '\n';
  }
  if (engine.Profiles) out << engine.Profiles->DumpLines();
  if (engine.SpriteEngine) {
    out << "sprites " << engine.SpriteEngine->DrawList().size() << '\n';
    for (const TSprite* sprite : engine.SpriteEngine->DrawList()) {
      const auto* ex = dynamic_cast<const TSpriteEx*>(sprite);
      out << "sprite " << (sprite->Name.empty() ? "-" : sprite->Name) << ' ' << sprite->ClassName() << ' '
          << sprite->X << ' ' << sprite->Y << ' ' << sprite->Z << ' ' << (sprite->Visible ? 1 : 0) << ' '
          << (ex ? ex->Alpha : 255) << '\n';
    }
  }
  return out.str();
}

bool WriteEngineDump(const TKSEngine& engine, const std::string& path) {
  std::ofstream file(path, std::ios::trunc);
  if (!file) return false;
  file << EngineDump(engine);
  return static_cast<bool>(file.flush());
}
