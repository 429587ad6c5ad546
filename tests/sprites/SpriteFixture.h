// A sprite engine with an image list on a headless device, and sprites that log
// what happens to them.
#pragma once

#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using TEventLog = std::vector<std::string>;

class TSpriteTest : public ::testing::Test {
protected:
  TSpriteTest() { Engine.Images = &Images; }

  // A picture of columns x rows patterns of patternWidth x patternHeight, one colour.
  TKitImage* AddImage(const std::string& name, int patternWidth, int patternHeight, int columns = 1, int rows = 1,
                      Uint32 argb = 0xFFFF0000u) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, patternWidth * columns, patternHeight * rows, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, argb);
    TKitImage* image = Images.AddSurface(name, *surface, patternWidth, patternHeight);
    SDL_FreeSurface(surface);
    EXPECT_NE(image, nullptr) << Images.LastError();
    return image;
  }

  TEventLog Log;  // first: sprites log into it while the engine frees them
  TKitDevice Device;
  TKitImages Images{Device};
  TSpriteEngine Engine;
};

// Logs its draws, move steps, collisions, mouse and animation events and its end
// as "NAME:event".
class TLoggingSprite : public TAnimatedSprite {
public:
  TLoggingSprite(TSprite* parent, TEventLog& log, const std::string& name) : TAnimatedSprite(parent), FLog(log) {
    Name = name;
  }
  ~TLoggingSprite() override { FLog.push_back(Name + ":freed"); }

  void DoDraw() override { FLog.push_back(Name + (InVisibleArea() ? ":draw" : ":draw culled")); }
  void DoMove(float delta) override {
    TAnimatedSprite::DoMove(delta);
    FLog.push_back(Name + ":step");
  }
  void DoCollision(TSprite* other) override { FLog.push_back(Name + ":hit " + other->Name); }
  void OnMouseEnter() override { FLog.push_back(Name + ":enter"); }
  void OnMouseLeave() override { FLog.push_back(Name + (Clicked ? ":leave pressed" : ":leave")); }
  void OnMouseMove() override { FLog.push_back(Name + ":move"); }
  void OnMouseDown() override { FLog.push_back(Name + ":down"); }
  void OnMouseUp() override { FLog.push_back(Name + ":up"); }
  void OnMouseClick() override { FLog.push_back(Name + ":click"); }
  void OnMouseDrag() override { FLog.push_back(Name + ":drag"); }
  void OnMouseDblClick() override { FLog.push_back(Name + ":dblclick"); }
  void OnMouseWheel(int delta) override { FLog.push_back(Name + ":wheel " + std::to_string(delta)); }
  void OnAnimStart() override { FLog.push_back(Name + ":anim start"); }
  void OnAnimEnd() override { FLog.push_back(Name + ":anim end"); }
  const char* ClassName() const override { return "TLoggingSprite"; }

private:
  TEventLog& FLog;
};

inline std::vector<std::string> NamesInDrawOrder(const TSprite& parent) {
  std::vector<std::string> names;
  for (const TSprite* sprite : parent.DrawList()) names.push_back(sprite->Name);
  return names;
}
