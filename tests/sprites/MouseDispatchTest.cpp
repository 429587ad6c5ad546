// Hover and click dispatch of the sprite engine to its top-level sprites.
#include "SpriteFixture.h"

using ::testing::ElementsAre;

namespace {

class SpriteMouse : public TSpriteTest {
protected:
  SpriteMouse() {
    Button = new TLoggingSprite(&Engine, Log, "button");
    Button->SetMouseRect(10, 10, 20, 20);
  }

  void MoveTo(int x, int y) {
    Engine.MouseX = x;
    Engine.MouseY = y;
    Engine.DispatchMouseMove();
  }
  TEventLog Take() {
    TEventLog taken;
    taken.swap(Log);
    return taken;
  }

  TLoggingSprite* Button;
};

// Kills another sprite when the mouse comes in.
class TKillerSprite : public TSpriteEx {
public:
  TKillerSprite(TSprite* parent, TSprite* victim) : TSpriteEx(parent), FVictim(victim) {}
  void OnMouseEnter() override { FVictim->Dead(); }
  void OnMouseDown() override { Engine()->Dead(); }  // a sweep asked for mid-dispatch

private:
  TSprite* FVictim;
};

}  // namespace

TEST_F(SpriteMouse, ClickSequenceWithDrag) {
  MoveTo(5, 5);
  EXPECT_TRUE(Take().empty());
  MoveTo(15, 15);
  EXPECT_THAT(Take(), ElementsAre("button:enter", "button:move"));
  EXPECT_TRUE(Button->MouseInside);
  MoveTo(16, 16);
  EXPECT_THAT(Take(), ElementsAre("button:move"));
  Engine.DispatchMouseDown();
  EXPECT_THAT(Take(), ElementsAre("button:down"));
  EXPECT_TRUE(Button->Clicked);
  MoveTo(17, 17);
  EXPECT_THAT(Take(), ElementsAre("button:move", "button:drag"));
  Engine.DispatchMouseUp();
  EXPECT_THAT(Take(), ElementsAre("button:up", "button:click"));
  EXPECT_FALSE(Button->Clicked);
  MoveTo(18, 18);
  EXPECT_THAT(Take(), ElementsAre("button:move"));  // no drag after the release
  MoveTo(25, 25);
  EXPECT_THAT(Take(), ElementsAre("button:leave"));
  EXPECT_FALSE(Button->MouseInside);
  MoveTo(30, 30);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SpriteMouse, LeavingWhilePressedAbandonsThePress) {
  MoveTo(15, 15);
  Engine.DispatchMouseDown();
  Take();
  MoveTo(25, 15);
  EXPECT_THAT(Take(), ElementsAre("button:leave pressed"));
  EXPECT_FALSE(Button->Clicked);

  Engine.DispatchMouseUp();  // released outside: reaches no one
  EXPECT_TRUE(Take().empty());

  // Back in with the button still held: hover only, no drag; the release is not a click.
  MoveTo(15, 15);
  Engine.DispatchMouseUp();
  EXPECT_THAT(Take(), ElementsAre("button:enter", "button:move", "button:up"));
}

TEST_F(SpriteMouse, TheRectangleIsHalfOpenAndShiftedByTheWorldOffset) {
  MoveTo(20, 15);  // right edge is outside
  MoveTo(15, 20);  // so is the bottom edge
  EXPECT_TRUE(Take().empty());
  MoveTo(10, 10);
  EXPECT_THAT(Take(), ElementsAre("button:enter", "button:move"));
  MoveTo(0, 0);
  Take();

  Engine.WorldX = 100;
  Engine.WorldY = 50;
  Button->SetMouseRect(110, 60, 120, 70);
  MoveTo(15, 15);
  EXPECT_THAT(Take(), ElementsAre("button:enter", "button:move"));
  EXPECT_TRUE(Engine.MouseOver(*Button));
}

TEST_F(SpriteMouse, PressAndReleaseUpdateHoverFirst) {
  // A rectangle that appears under a still mouse: the press enters before it presses.
  Engine.MouseX = 15;
  Engine.MouseY = 15;
  Engine.DispatchMouseDown();
  EXPECT_THAT(Take(), ElementsAre("button:enter", "button:down"));
  // The rectangle goes away (a control fading out): the release leaves instead.
  Button->SetMouseRect(0, 0, 0, 0);
  Engine.DispatchMouseUp();
  EXPECT_THAT(Take(), ElementsAre("button:leave pressed"));
  EXPECT_FALSE(Button->Clicked);
}

TEST_F(SpriteMouse, OnlyLiveTopLevelMouseSpritesInDrawOrder) {
  auto* below = new TLoggingSprite(&Engine, Log, "below");
  below->SetMouseRect(0, 0, 100, 100);
  below->SetZ(-1);
  auto* nested = new TLoggingSprite(Button, Log, "nested");
  nested->SetMouseRect(0, 0, 100, 100);
  auto* plain = new TSprite(&Engine);  // no mouse events at all
  plain->Name = "plain";
  auto* dead = new TLoggingSprite(&Engine, Log, "dead");
  dead->SetMouseRect(0, 0, 100, 100);
  dead->Dead();

  MoveTo(15, 15);
  EXPECT_THAT(Take(), ElementsAre("below:enter", "button:enter", "below:move", "button:move"));
  Engine.DispatchMouseDblClick();
  Engine.DispatchMouseWheel(-3);
  EXPECT_THAT(Take(), ElementsAre("below:dblclick", "button:dblclick", "below:wheel -3", "button:wheel -3"));
}

TEST_F(SpriteMouse, SpritesKilledByAHandlerGetNoFurtherEvents) {
  auto* killer = new TKillerSprite(&Engine, Button);
  killer->SetMouseRect(0, 0, 100, 100);
  killer->SetZ(-1);  // visited first
  MoveTo(15, 15);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(Button->IsDead());

  // The sweep a handler asks for waits: the button is still there after the dispatch.
  Engine.DispatchMouseDown();
  EXPECT_EQ(Engine.FindSprite("button"), Button);
  Engine.Dead();
  EXPECT_THAT(Take(), ElementsAre("button:freed"));
  MoveTo(16, 16);  // nothing left that could dangle
  EXPECT_EQ(Engine.SpriteCount(), 1);
}
