/*
 * Reports errors on the console or in a message box, and turns the engine's live state into text
 * and a digest. WriteEngineDump saves the text EngineDump builds, and that text embeds
 * EngineStateHash, so hash and readable lines describe the same moment. The hash reaches deeper
 * than the text: it walks the physics bodies and the whole sprite tree, while the text covers the
 * draw list. Services that do not exist are skipped, so both work on a partly built engine.
 */
#include "KSEngineReport.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "KSCamera.h"
#include "KSCursor.h"
#include "KSEngine.h"
#include "KSFullscreen.h"
#include "KSProfileStore.h"
#include "KSUnit1.h"
#include "kit/KitStateHash.h"
#include "kit/Sprites.h"
#include "physics/KSPhysicsWorld.h"

void ReportError(const std::string& message, SDL_Window* window) {
  std::cerr << "sentinel: " << message << std::endl;
  if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sentinel of Marisol", message.c_str(), window);
}

std::string DataFaultMessage(const std::string& fault) {
  return "The game's data is damaged: " + fault + " Reinstall the game's data folder.";
}

namespace {

// Children in tree order (the order they were made), which does not depend on Z ties.
void HashSpriteTree(const TSprite& sprite, TKitStateHash& hash) {
  // The count goes in before the children so that nesting shows in the hash. A holding B feeds 1,
  // A, 1, B, 0, while A and B side by side feed 2, A, 0, B, 0.
  hash.Add(sprite.Count());
  for (int i = 0; i < sprite.Count(); ++i) {
    const TSprite* child = sprite.Items(i);
    child->HashState(hash);
    HashSpriteTree(*child, hash);
  }
}

void HashBodies(const TPhysicsWorld& world, TKitStateHash& hash) {
  const auto& bodies = world.Bodies()->Items();
  hash.Add(static_cast<int>(bodies.size()));
  for (const IPhysicsBody& body : bodies) {
    if (!body) {
      // An empty slot feeds a lone false and a live body starts with true, so the position of a
      // gap counts too.
      hash.Add(false);
      continue;
    }
    hash.AddAll(true, body->Position().x, body->Position().y, body->Rotation(), body->Velocity().x,
                body->Velocity().y, body->AngularVelocity(), body->Force().x, body->Force().y, body->Torque(),
                body->Size().x, body->Size().y, body->Friction(), body->Mass());
  }
  // Joints enter by number only; their own state is not hashed.
  hash.Add(world.Joints()->Count());
}

}  // namespace

std::string EngineStateHash(const TKSEngine& engine) {
  TKitStateHash hash;
  hash.AddAll(engine.Command, engine.CommandTick, engine.CommandDone, engine.Paused, engine.InTransition,
              engine.LevelWonBooks);
  engine.HashRandomState(hash);
  if (engine.Camera) hash.AddAll(engine.Camera->X, engine.Camera->Y, engine.Camera->Mode, engine.Camera->FacingLeft);
  // The hero's mouse steering reads where the pointer is.
  if (engine.Cursor) hash.AddAll(engine.Cursor->GetPosition().X, engine.Cursor->GetPosition().Y);
  if (engine.Profiles) engine.Profiles->HashState(hash);
  if (engine.World) HashBodies(*engine.World, hash);
  if (engine.SpriteEngine) HashSpriteTree(*engine.SpriteEngine, hash);
  return hash.Hex();
}

std::string EngineDump(const TKSEngine& engine) {
  std::ostringstream out;
  // Fractions print with two decimals, so X values of 1.001 and 1.004 both read 1.00.
  out << std::fixed << std::setprecision(2);
  out << "frame " << engine.FrameCount << '\n';
  out << "hash " << EngineStateHash(engine) << '\n';
  // Command is a one-byte integer, which a stream would print as a character: 54 would come out as
  // "6" without the cast.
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
      // The dash keeps the number of fields on the line the same for a nameless sprite.
      const std::string name = sprite->Name.empty() ? "-" : sprite->Name;
      // Alpha exists only from TSpriteEx on; other sprites are listed as 255.
      out << "sprite " << name << ' ' << sprite->ClassName() << ' '
          << sprite->X << ' ' << sprite->Y << ' ' << sprite->Z << ' ' << (sprite->Visible ? 1 : 0) << ' '
          << (ex ? ex->Alpha : 255) << '\n';
      const std::string detail = sprite->DumpDetail();
      if (!detail.empty()) out << "detail " << name << ' ' << detail << '\n';
    }
  }
  return out.str();
}

bool WriteEngineDump(const TKSEngine& engine, const std::string& path) {
  std::ofstream file(path, std::ios::trunc);
  if (!file) return false;
  file << EngineDump(engine);
  // Flushing first pushes out buffered text, so a failed write turns the result false.
  return static_cast<bool>(file.flush());
}
