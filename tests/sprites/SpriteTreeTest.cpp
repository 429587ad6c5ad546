// Ownership, draw order, the dead list and the kit's error messages.
#include "SpriteFixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Counts exact matches only. Tests use it where a sprite must be freed exactly once but the order
// in which several are freed is left open.
int CountOf(const TEventLog& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Its constructor fails after the base has registered it with the parent.
class TBrokenSprite : public TSpriteEx {
public:
  // SetImageName throws because no image of that name is in the list. As the constructor never
  // finishes, ~TBrokenSprite does not run, only the base destructors do, so taking the sprite off
  // its parent has to happen in them.
  explicit TBrokenSprite(TSprite* parent) : TSpriteEx(parent) { SetImageName("missing.engine"); }
};

// Releases another sprite from its destructor, as scenes do with their border.
class TSpriteReleasingOther : public TSpriteEx {
public:
  // FOther is borrowed, not owned. It must still be alive when this sprite is destroyed, because
  // the destructor calls it.
  TSpriteReleasingOther(TSprite* parent, TSprite* other) : TSpriteEx(parent), FOther(other) {}
  // Dead() only queues the other sprite. When this destructor runs inside a sweep, the queue
  // therefore grows while it is being emptied.
  ~TSpriteReleasingOther() override { FOther->Dead(); }

private:
  TSprite* FOther;
};

// Emits one child per move, as particle emitters do.
class TEmitter : public TSpriteEx {
public:
  TEmitter(TSprite* parent, TEventLog& log) : TSpriteEx(parent), FLog(log) {}
  // Runs just before this sprite's own children get their step, so the list about to be walked has
  // grown by twenty a moment earlier.
  void DoMove(float /*delta*/) override {
    // Count() is read before each new child registers, so the first step names them p0 to p19 and
    // the second p20 to p39. The parent owns them, hence no pointer is kept.
    for (int i = 0; i < 20; ++i) new TLoggingSprite(this, FLog, "p" + std::to_string(Count()));
  }

private:
  TEventLog& FLog;
};

// Releases itself and asks for the sweep from its own move step.
class TSelfSweeper : public TLoggingSprite {
public:
  using TLoggingSprite::TLoggingSprite;
  // The sweep is requested while this very method is still running on the object. Freeing it at
  // once would destroy the sprite under its own call and under the engine's walk over the
  // siblings.
  void DoMove(float delta) override {
    TLoggingSprite::DoMove(delta);
    Dead();
    Engine()->Dead();
  }
};

}  // namespace

using SpriteTree = TSpriteTest;

// Covers SetZ keeping the draw list ordered: lowest Z first, and within one Z the sprite that
// arrived there last goes last.
TEST_F(SpriteTree, DrawListIsSortedByZAndStableForEqualZ) {
  auto* a = new TLoggingSprite(&Engine, Log, "a");
  auto* b = new TLoggingSprite(&Engine, Log, "b");
  auto* c = new TLoggingSprite(&Engine, Log, "c");
  auto* d = new TLoggingSprite(&Engine, Log, "d");
  a->SetZ(5);
  b->SetZ(1);
  c->SetZ(5);
  d->SetZ(3);
  // Z is now b 1, d 3, a 5, c 5. a precedes c because it was given 5 first.
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("b", "d", "a", "c"));

  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("b:draw", "d:draw", "a:draw", "c:draw"));

  // A Z change re-inserts after the siblings of equal Z.
  c->SetZ(0);
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("c", "b", "d", "a"));
  // b joins a at Z 5 and lands behind it, although b was created later than a and used to draw
  // earlier.
  b->SetZ(5);
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("c", "d", "a", "b"));
  a->SetZ(5);  // no change: keeps its place
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("c", "d", "a", "b"));

  // Creation order is kept in Items() whatever the Z.
  ASSERT_EQ(Engine.Count(), 4);
  // Items() and DrawList() are separate orders: index 0 is still a, which now draws third.
  EXPECT_EQ(Engine.Items(0), a);
  EXPECT_EQ(Engine.Items(3), d);
}

TEST_F(SpriteTree, ZWrittenDirectlyIsSortedAtTheNextDraw) {
  auto* a = new TLoggingSprite(&Engine, Log, "a");
  new TLoggingSprite(&Engine, Log, "b");
  // A plain write to the field bypasses SetZ, so nothing moves a in the list until Draw sorts it.
  a->Z = 10;
  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("b:draw", "a:draw"));
  a->SetZ(-1);  // still found in the list after the direct write
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("a", "b"));
}

// The view is 800 wide and starts at WorldX. All sprites keep the start Y of 200, so up to the
// rotated case only X decides what is culled.
TEST_F(SpriteTree, DrawingCullsToTheVisibleAreaShiftedByTheWorldOffset) {
  auto* inside = new TLoggingSprite(&Engine, Log, "inside");
  auto* left = new TLoggingSprite(&Engine, Log, "left");
  auto* edge = new TLoggingSprite(&Engine, Log, "edge");
  auto* sizeless = new TLoggingSprite(&Engine, Log, "sizeless");
  for (TSprite* s : {static_cast<TSprite*>(inside), static_cast<TSprite*>(left), static_cast<TSprite*>(edge)}) {
    s->Width = 10;
    s->Height = 10;
  }
  inside->X = 100;
  left->X = -10;  // ends exactly at the left edge: nothing of it shows
  // Spans 795 to 805, so its left half is still inside the right border at 800 and it must draw.
  edge->X = 795;
  sizeless->X = -500;  // extent unknown: never culled
  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("inside:draw", "left:draw culled", "edge:draw", "sizeless:draw"));

  Log.clear();
  Engine.WorldX = 700;  // the view is now x 700..1500
  inside->X = 1400;
  // Spans 690 to 700 and only touches the new left border at 700. Touching counts as outside, as
  // with the sprite ending at 0 above.
  edge->X = 690;
  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("inside:draw", "left:draw culled", "edge:draw culled", "sizeless:draw"));

  // Rotated and scaled pictures are culled by the circle they can sweep.
  Log.clear();
  Engine.WorldX = 0;
  inside->SetDrawMode(1);  // centred on (X, Y); 10 x 10 at scale 2 reaches 14.2 out
  inside->ScaleX = inside->ScaleY = 2;
  // The circle's radius is half the diagonal of 10 x 10, about 7.07, times scale 2, about 14.14.
  // Centred at -14 it reaches 0.14 into view; centred at -15 it ends at -0.86 and is culled.
  inside->X = -14;
  inside->Y = 300;
  // Draw is called on the sprite itself, not the engine, so the other three stay out of the log.
  inside->Draw();
  inside->X = -15;
  inside->Draw();
  EXPECT_THAT(Log, ElementsAre("inside:draw", "inside:draw culled"));
}

TEST_F(SpriteTree, ChildrenDrawAfterTheirParentAndHideWithIt) {
  auto* parent = new TLoggingSprite(&Engine, Log, "parent");
  auto* child = new TLoggingSprite(parent, Log, "child");
  new TLoggingSprite(child, Log, "grandchild");
  parent->Width = parent->Height = 10;
  // The parent spans -100 to -90. Its descendants have no size, so they are never culled
  // themselves, and the log shows whether culling the parent cut off its subtree.
  parent->X = -100;  // culled itself, its children still draw
  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("parent:draw culled", "child:draw", "grandchild:draw"));

  Log.clear();
  // Unlike culling, Visible = false ends the walk at this sprite: not even a culled entry is
  // logged for it or its descendants.
  parent->Visible = false;
  Engine.Draw();
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(child->Engine(), &Engine);
  EXPECT_EQ(child->Parent(), parent);
  // SpriteCount covers the whole tree, hidden sprites included, whereas Count() covers direct
  // children only.
  EXPECT_EQ(Engine.SpriteCount(), 3);
}

TEST_F(SpriteTree, DeadSpritesStayUntilTheSweepAndAreFreedOnce) {
  auto* a = new TLoggingSprite(&Engine, Log, "a");
  new TLoggingSprite(&Engine, Log, "b");
  a->Dead();
  a->Dead();  // harmless
  EXPECT_TRUE(a->IsDead());
  EXPECT_EQ(Engine.FindSprite("a"), a);  // found and drawn for the rest of the frame
  // Two calls to Dead() leave one entry. A second entry would make the sweep free the same sprite
  // twice.
  EXPECT_EQ(Engine.DeadCount(), 1);

  Engine.Move(1.0f);  // a dead sprite does not move
  EXPECT_THAT(Log, ElementsAre("b:step"));

  Engine.Dead();
  EXPECT_EQ(CountOf(Log, "a:freed"), 1);
  EXPECT_EQ(Engine.FindSprite("a"), nullptr);
  EXPECT_EQ(Engine.SpriteCount(), 1);
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("b"));
  Engine.Dead();  // nothing left to free
  EXPECT_EQ(CountOf(Log, "a:freed"), 1);
}

TEST_F(SpriteTree, ChildrenAreReleasedWithTheirParentEvenWhenAlsoQueued) {
  auto* parent = new TLoggingSprite(&Engine, Log, "parent");
  auto* child = new TLoggingSprite(parent, Log, "child");
  new TLoggingSprite(child, Log, "grandchild");
  new TLoggingSprite(parent, Log, "second");
  child->Dead();  // queued before its parent: freed by the parent, then left off the queue
  parent->Dead();
  // Marking sprites dead does not change the count; all four exist until the sweep.
  EXPECT_EQ(Engine.SpriteCount(), 4);
  // child is reachable twice here, through the queue and through its parent. Whichever route frees
  // it must remove it from the other.
  Engine.Dead();
  for (const char* name : {"parent:freed", "child:freed", "grandchild:freed", "second:freed"})
    EXPECT_EQ(CountOf(Log, name), 1) << name;
  EXPECT_EQ(Engine.SpriteCount(), 0);
  EXPECT_EQ(Engine.DeadCount(), 0);
}

TEST_F(SpriteTree, SpritesKilledByADestructorGoInTheSameSweep) {
  auto* border = new TLoggingSprite(&Engine, Log, "border");
  auto* scene = new TSpriteReleasingOther(&Engine, border);
  scene->Dead();
  // The sweep frees scene, whose destructor queues border in the middle of the sweep. The queue
  // has to be checked again until it is empty, or border would survive until the next call.
  Engine.Dead();
  EXPECT_EQ(CountOf(Log, "border:freed"), 1);
  EXPECT_EQ(Engine.SpriteCount(), 0);
}

TEST_F(SpriteTree, DeletingASpriteDirectlyLeavesNoTrace) {
  auto* a = new TLoggingSprite(&Engine, Log, "a");
  new TLoggingSprite(&Engine, Log, "b");
  a->Dead();
  delete a;  // off the dead list too, so the sweep must not touch it
  Engine.Dead();
  // Drawing walks the sorted list, so an entry left behind for the deleted sprite would be used
  // here.
  Engine.Draw();
  EXPECT_THAT(NamesInDrawOrder(Engine), ElementsAre("b"));
  EXPECT_EQ(Engine.SpriteCount(), 1);
}

TEST_F(SpriteTree, AFailingConstructorLeavesTheParentClean) {
  new TLoggingSprite(&Engine, Log, "kept");
  // When a constructor throws, new releases the memory, so a registration left with the engine
  // would point at freed storage.
  EXPECT_THROW(new TBrokenSprite(&Engine), ESpriteError);
  EXPECT_EQ(Engine.Count(), 1);
  EXPECT_EQ(Engine.SpriteCount(), 1);
  Engine.Draw();
  EXPECT_THAT(Log, ElementsAre("kept:draw"));
}

TEST_F(SpriteTree, MoveRunsDoMoveThenChildrenUnlessStopped) {
  auto* parent = new TLoggingSprite(&Engine, Log, "parent");
  auto* child = new TLoggingSprite(parent, Log, "child");
  new TLoggingSprite(&Engine, Log, "other");
  Engine.Move(1.0f);
  // The walk goes depth first: a sprite's whole subtree steps before its next sibling.
  EXPECT_THAT(Log, ElementsAre("parent:step", "child:step", "other:step"));

  Log.clear();
  parent->Moved = false;  // stops its children too
  // Shows that the child's own flag does not help: the walk never gets past the stopped parent.
  child->Moved = true;
  Engine.Move(1.0f);
  EXPECT_THAT(Log, ElementsAre("other:step"));
}

TEST_F(SpriteTree, ChildrenCreatedDuringTheMoveStepWaitForTheNextOne) {
  auto* emitter = new TEmitter(&Engine, Log);
  Engine.Move(1.0f);
  EXPECT_TRUE(Log.empty());  // the first twenty exist but have not moved
  EXPECT_EQ(emitter->Count(), 20);
  Engine.Move(1.0f);
  // The second pass steps the twenty children from the first one while twenty more are added, so
  // the log has 20 entries for 40 children.
  EXPECT_EQ(static_cast<int>(Log.size()), 20);
  EXPECT_EQ(emitter->Count(), 40);
  emitter->Dead();
  Engine.Dead();
  EXPECT_EQ(Engine.SpriteCount(), 0);
}

TEST_F(SpriteTree, ASweepAskedForDuringTheMoveStepWaitsForItsEnd) {
  new TSelfSweeper(&Engine, Log, "sweeper");
  new TLoggingSprite(&Engine, Log, "after");
  Engine.Move(1.0f);
  // No freed entry exists even after Move has returned, and the sibling behind the sweeper still
  // got its step. The sprite goes at the next Dead() call made outside the pass.
  EXPECT_THAT(Log, ElementsAre("sweeper:step", "after:step"));
  Engine.Dead();
  EXPECT_THAT(Log, ElementsAre("sweeper:step", "after:step", "sweeper:freed"));
}

TEST_F(SpriteTree, FindSpriteTakesTheFirstTopLevelSpriteOfThatExactName) {
  auto* first = new TLoggingSprite(&Engine, Log, "GuiMenu");
  new TLoggingSprite(&Engine, Log, "GuiMenu");
  new TLoggingSprite(first, Log, "Nested");
  EXPECT_EQ(Engine.FindSprite("GuiMenu"), first);
  EXPECT_EQ(Engine.FindSprite("guimenu"), nullptr);
  EXPECT_EQ(Engine.FindSprite("Nested"), nullptr);
  EXPECT_EQ(Engine.FindSprite(""), nullptr);
}

// During the move pass FindSprite remembers its answers: every change to the top-level
// sprites between two lookups must still show in the second one.
class TScriptedSprite : public TSprite {
public:
  TScriptedSprite(TSprite* parent, std::function<void()> onMove) : TSprite(parent), FOnMove(std::move(onMove)) {}
  // Runs its action on the first step only; clearing FOnMove afterwards makes later passes do
  // nothing.
  void DoMove(float /*delta*/) override {
    if (FOnMove) FOnMove();
    FOnMove = nullptr;
  }

private:
  std::function<void()> FOnMove;
};

// Name becomes the suffix of the generated test's name, so it must be unique and made of
// characters googletest accepts there.
struct TLookupCase {
  const char* Name;
  // Changes the sprites between two lookups of "a"; returns what the second must find.
  std::function<TSprite*(TSpriteEngine&, TSprite* a, TSprite* twin)> Change;
};

class SpriteLookupDuringMove : public ::testing::TestWithParam<TLookupCase> {};

// Each case builds its own engine without device or images. The scripted sprite is created last,
// so the other three have already been stepped when its action runs and changes or deletes them.
TEST_P(SpriteLookupDuringMove, SeesChangesMadeBetweenLookups) {
  TSpriteEngine engine;
  auto* before = new TSprite(&engine);
  before->SetName("other");
  auto* a = new TSprite(&engine);
  a->SetName("a");
  auto* twin = new TSprite(&engine);
  twin->SetName("twin");
  TSprite* first = nullptr;
  TSprite* second = nullptr;
  TSprite* expected = nullptr;
  new TScriptedSprite(&engine, [&] {
    // This lookup and the failed one after it give the engine both a hit and a miss to remember
    // before Change runs.
    first = engine.FindSprite("a");
    EXPECT_EQ(engine.FindSprite("missing"), nullptr);
    expected = GetParam().Change(engine, a, twin);
    second = engine.FindSprite("a");
  });
  engine.Move(1.0f);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, expected);
  EXPECT_EQ(engine.FindSprite("a"), expected);  // and after the pass
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SpriteLookupDuringMove,
    ::testing::Values(
        TLookupCase{"Nothing", [](TSpriteEngine&, TSprite* a, TSprite*) { return a; }},
        TLookupCase{"RenamedAway",
                    [](TSpriteEngine&, TSprite* a, TSprite*) {
                      a->SetName("b");
                      return static_cast<TSprite*>(nullptr);
                    }},
        TLookupCase{"RenamedAwayByAssignment",
                    [](TSpriteEngine&, TSprite* a, TSprite*) {
                      // Assigning the field tells the engine nothing, so a remembered sprite's
                      // name has to be compared again when the answer is used.
                      a->Name = "b";
                      return static_cast<TSprite*>(nullptr);
                    }},
        TLookupCase{"FirstRenamedSecondTakesTheName",
                    [](TSpriteEngine&, TSprite* a, TSprite* twin) {
                      twin->SetName("a");
                      a->SetName("b");
                      return twin;
                    }},
        TLookupCase{"EarlierSpriteTakesTheName",
                    [](TSpriteEngine& engine, TSprite*, TSprite*) {
                      // a still bears its name, so checking the remembered sprite alone would
                      // pass. The answer is wrong because a sprite ahead of it now matches first.
                      TSprite* earlier = engine.FindSprite("other");
                      earlier->SetName("a");
                      return earlier;
                    }},
        TLookupCase{"Freed",
                    [](TSpriteEngine&, TSprite* a, TSprite*) {
                      // A remembered pointer to a would dangle from here on, so destruction has to
                      // drop it.
                      delete a;
                      return static_cast<TSprite*>(nullptr);
                    }},
        TLookupCase{"FreedWithATwinBehind",
                    [](TSpriteEngine&, TSprite* a, TSprite* twin) {
                      twin->SetName("a");
                      delete a;
                      return twin;
                    }},
        TLookupCase{"MarkedDeadStaysFoundUntilTheSweep",
                    [](TSpriteEngine&, TSprite* a, TSprite*) {
                      a->Dead();
                      return a;
                    }},
        TLookupCase{"MadeDuringThePass",
                    [](TSpriteEngine& engine, TSprite* a, TSprite*) {
                      a->SetName("gone");
                      // Puts a miss for "a" on record, which the sprite made next must overturn.
                      EXPECT_EQ(engine.FindSprite("a"), nullptr);
                      auto* made = new TSprite(&engine);
                      made->SetName("a");
                      return static_cast<TSprite*>(made);
                    }},
        TLookupCase{"MadeDuringThePassNamedInItsConstructor",
                    [](TSpriteEngine& engine, TSprite* a, TSprite*) {
                      a->SetName("gone");
                      EXPECT_EQ(engine.FindSprite("a"), nullptr);
                      auto* made = new TSprite(&engine);
                      // There is neither a SetName call nor a remembered sprite whose name could
                      // be compared, yet the earlier miss must not be given again.
                      made->Name = "a";
                      return static_cast<TSprite*>(made);
                    }}),
    [](const ::testing::TestParamInfo<TLookupCase>& param) { return std::string(param.param.Name); });

TEST_F(SpriteTree, MissingImageRaisesTheKitMessage) {
  AddImage("GUI_button.engine", 40, 20);
  auto* button = new TSpriteEx(&Engine);
  button->SetName("GuiMenu_Play");
  try {
    button->SetImageName("GUI_missing.engine");
    FAIL() << "no exception";
  } catch (const ESpriteError& error) {
    EXPECT_STREQ(error.what(), "Image \"GUI_missing.engine\" not found [class: TSpriteEx, name: GuiMenu_Play].");
  }
  EXPECT_TRUE(button->ImageName.empty());  // unchanged by the failure

  auto* player = new TLoggingSprite(&Engine, Log, "GameplayPlayer");
  EXPECT_THROW(
      {
        try {
          player->SetAnim("nope.player", 0, 4, 1.0f, true);
        } catch (const ESpriteError& error) {
          EXPECT_STREQ(error.what(), "Image \"nope.player\" not found [class: TLoggingSprite, name: GameplayPlayer].");
          // The inner catch checks the text, and rethrowing lets EXPECT_THROW confirm the type. If
          // nothing were thrown, the outer check would fail.
          throw;
        }
      },
      ESpriteError);

  button->SetImageName("GUI_button.engine");
  EXPECT_EQ(button->ImageName, "GUI_button.engine");
  // Width and Height come from the image's pattern size, 40 x 20, set when the picture was added.
  EXPECT_EQ(button->Width, 40);
  EXPECT_EQ(button->Height, 20);
  EXPECT_NE(button->Image(), nullptr);

  auto* loose = new TSpriteEx(&Engine);  // no image list at all
  // Detached only now, since the lookups above need the list. The name is a valid one, so the
  // throw comes from the absent list.
  Engine.Images = nullptr;
  EXPECT_THROW(loose->SetImageName("GUI_button.engine"), ESpriteError);
}

TEST_F(SpriteTree, BadChildIndexRaisesTheKitMessage) {
  new TLoggingSprite(&Engine, Log, "a");
  new TLoggingSprite(&Engine, Log, "b");
  // With two children the valid indexes are 0 and 1, so this tries one past the end and one below
  // zero.
  for (int index : {2, -1}) {
    try {
      Engine.Items(index);
      FAIL() << "no exception for " << index;
    } catch (const ESpriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Index of the list exceeds the range. (" + std::to_string(index) + ")");
    }
  }
}

TEST_F(SpriteTree, SettersClampAndAssignCopiesTheLook) {
  auto* source = new TAnimatedSprite(&Engine);
  EXPECT_FLOAT_EQ(source->X, 200.0f);  // the kit's start position
  EXPECT_FLOAT_EQ(source->Y, 200.0f);
  source->SetRed(300);
  source->SetGreen(-5);
  source->SetAlpha(128);
  // An unknown mode falls back to 0 rather than to the nearest valid one, unlike the colours,
  // which clamp to 0..255: 300 gives 255 and -5 gives 0.
  source->SetDrawMode(7);
  EXPECT_EQ(source->Red, 255);
  EXPECT_EQ(source->Green, 0);
  EXPECT_EQ(source->DrawMode, 0);
  source->SetDrawMode(4);
  EXPECT_EQ(source->DrawMode, 4);
  source->X = 12;
  source->SetZ(7);
  source->MirrorX = true;
  source->AnimCount = 6;
  source->SetName("source");

  auto* copy = new TAnimatedSprite(&Engine);
  copy->Assign(*source);
  EXPECT_EQ(copy->X, 12);
  EXPECT_EQ(copy->Z, 7);
  EXPECT_EQ(copy->Alpha, 128);
  EXPECT_EQ(copy->DrawMode, 4);
  EXPECT_TRUE(copy->MirrorX);
  EXPECT_EQ(copy->AnimCount, 6);
  EXPECT_TRUE(copy->Name.empty());  // names stay unique
  // The copied Z of 7 equals the source's, so the copy belongs behind it at the end of the draw
  // list.
  EXPECT_EQ(Engine.DrawList().back(), copy);
}
