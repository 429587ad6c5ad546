/*
 * Runs a tree of sprites: it moves and draws them, finds their collisions, hands out mouse events
 * and frees the dead. TSpriteEngine is the root, and Move and Draw walk down from it to the
 * children, with the sprite classes adding their own steps in DoMove and DoDraw. The sprites share
 * the engine's collision grids, name cache, dead list and serial numbers, which the TSprite
 * constructor and destructor keep in step with the tree. A sprite that dies is queued and stays
 * allocated until TSpriteEngine::Dead is called with no pass running.
 */
#include "kit/Sprites.h"
#include "kit/KitStateHash.h"

#include "kit/Collision.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

namespace {

std::uint8_t ClampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Siblings of equal Z compare as equivalent, which lets upper_bound and stable_sort keep their
// order of arrival. Searching and sorting a draw list must use this same order.
bool ZLess(const TSprite* a, const TSprite* b) { return a->Z < b->Z; }

// A sprite's collision shape: a circle, or a polygon (rectangles as four corners).
struct TShape {
  bool Valid = true;
  bool IsCircle = false;
  kitcollision::TCircle Circle;
  std::array<TKitPoint, 4> Corners{};
  // Borrowed from the sprite, so the shape must not outlive it or be kept across a change of its
  // polygon.
  const std::vector<TKitPoint>* Polygon = nullptr;

  // A circle would get four zero corners here, so callers test IsCircle first. For rectangles and
  // quadrangles the span points into this very object.
  std::span<const TKitPoint> Points() const {
    if (Polygon) return std::span<const TKitPoint>(*Polygon);
    return std::span<const TKitPoint>(Corners);
  }
};

TShape ShapeOf(const TSprite& sprite) {
  TShape shape;
  switch (sprite.CollideMode) {
    case CollideCircle:
      shape.IsCircle = true;
      shape.Circle = kitcollision::TCircle{sprite.CollidePos, sprite.CollideRadius};
      break;
    case CollideRectangle: {
      const TSpriteRect& r = sprite.CollideRect;
      shape.Corners = kitcollision::RectCorners(static_cast<float>(r.Left), static_cast<float>(r.Top),
                                                static_cast<float>(r.Right), static_cast<float>(r.Bottom));
      break;
    }
    case CollideQuadrangle:
      shape.Corners = sprite.CollideQuadrangle;
      break;
    case CollidePolygon:
      shape.Polygon = &sprite.CollidePolygon;
      break;
    default:
      // Any other mode has no shape, so the sprite overlaps nothing and gets no place in the
      // grids.
      shape.Valid = false;
      break;
  }
  return shape;
}

bool ShapesOverlap(const TShape& a, const TShape& b) {
  if (!a.Valid || !b.Valid) return false;
  if (a.IsCircle && b.IsCircle) return kitcollision::CirclesOverlap(a.Circle, b.Circle);
  // The mixed test takes the circle first, so the two sprites may come in either order.
  if (a.IsCircle) return kitcollision::CirclePolygonOverlap(a.Circle, b.Points());
  if (b.IsCircle) return kitcollision::CirclePolygonOverlap(b.Circle, a.Points());
  return kitcollision::PolygonsOverlap(a.Points(), b.Points());
}

// Handlers may ask for the dead-sprite sweep; it waits until the pass that holds
// sprite pointers (move, draw, collision, mouse dispatch) is over.
class TBusyScope {
public:
  // A depth and not a flag, because passes nest: a collision search inside the move pass must not
  // open the sweep when it ends.
  explicit TBusyScope(int& depth) : FDepth(depth) { ++FDepth; }
  ~TBusyScope() { --FDepth; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  int& FDepth;
};

// Counts how deeply collision searches are nested (a handler may start another).
class TDepthScope {
public:
  explicit TDepthScope(std::size_t& depth) : FDepth(depth) { ++FDepth; }
  ~TDepthScope() { --FDepth; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;

private:
  std::size_t& FDepth;
};

// Marks the engine's move pass, during which sprites keep their grid places current.
class TMovePassScope {
public:
  explicit TMovePassScope(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
  ~TMovePassScope() { FFlag = FWas; }
  TMovePassScope(const TMovePassScope&) = delete;
  TMovePassScope& operator=(const TMovePassScope&) = delete;

private:
  bool& FFlag;
  bool FWas;
};

// Bounds of the sprite's collision shape; false when it can overlap nothing.
bool ShapeBounds(const TSprite& sprite, kitcollision::TBounds& out) {
  const TShape shape = ShapeOf(sprite);
  if (!shape.Valid) return false;
  if (shape.IsCircle) return kitcollision::CircleBounds(shape.Circle, out);
  return kitcollision::PolygonBounds(shape.Points(), out);
}

}  // namespace

// ---------------------------------------------------------------- TSprite

TSprite::TSprite(TSprite* parent) : FParent(parent) {
  // Without a parent the sprite joins no engine and no list. TSpriteEngine takes this way out and
  // then sets FEngine to itself.
  if (!parent) return;
  FEngine = parent->FEngine;
  parent->FChildren.push_back(this);
  // FindSprite may have remembered a miss for a name that the new sprite is about to take. It
  // searches the engine's direct children, so deeper sprites need no reset.
  if (parent == parent->FEngine) parent->FEngine->ForgetFoundNames();
  parent->InsertIntoDrawList(this);
  FOrderPath = parent->FOrderPath;
  if (FEngine) {
    ++FEngine->FSpriteCount;
    // The path is the parent's path plus a serial of its own: under a parent with path {3}, the
    // seventh sprite made gets {3, 7}. Serials rise and are not reused, so the last element also
    // tells which of two sprites is younger.
    FOrderPath.push_back(++FEngine->FLastSerial);
    // Placing the sprite in a grid has to wait, because the constructors of derived classes have
    // not run yet and the collision fields are not set.
    if (FEngine->FInMovePass) FEngine->FNewSprites.push_back(this);
  }
}

TSprite::~TSprite() {
  // Children go first, while this sprite still has its engine and its lists for their destructors
  // to work with.
  DestroyChildren();
  // The parent is already null when its own DestroyChildren is deleting this sprite, and then
  // there is no list to leave.
  if (FParent) {
    if (FParent == FEngine) FEngine->ForgetFoundNames();
    std::erase(FParent->FChildren, this);
    FParent->RemoveFromDrawList(this);
  }
  // The engine itself skips this part: its destructor has set FEngine to null, and the members
  // used here are already gone by then.
  if (FEngine && FEngine != this) {
    FEngine->DropCollider(*this);
    if (!FEngine->FNewSprites.empty()) std::erase(FEngine->FNewSprites, this);
    // A sprite deleted directly while waiting in the dead list must leave it, or the sweep would
    // delete it a second time.
    if (FQueued) FEngine->Forget(this);
    --FEngine->FSpriteCount;
  }
}

void TSprite::DestroyChildren() {
  if (FEngine == this) FEngine->ForgetFoundNames();
  // Emptied up front, since children without a parent no longer take themselves out of it.
  FDrawList.clear();
  // Tested afresh each round and taken from the back, so the loop stays right when a child's
  // destructor changes the list.
  while (!FChildren.empty()) {
    TSprite* child = FChildren.back();
    FChildren.pop_back();
    child->FParent = nullptr;
    delete child;
  }
}

// A hidden sprite hides its whole subtree. Children are painted after their parent and so lie over
// it, whatever their Z; Z orders siblings alone.
void TSprite::Draw() {
  if (!Visible) return;
  DoDraw();
  DrawChildren();
}

void TSprite::DoDraw() {
  TKitCanvas* canvas = EngineCanvas();
  if (!canvas || !InVisibleArea()) return;
  const TKitImage* image = Image();
  if (!image) return;
  canvas->DrawPattern(*image, PatternIndex, ScreenX(X), ScreenY(Y), KitColor4(KitWhite), BlendingEffect);
}

void TSprite::DoMove(float /*delta*/) {}

void TSprite::DoCollision(TSprite* /*other*/) {}

void TSprite::SetName(const std::string& name) {
  Name = name;
  if (FEngine && FParent == FEngine) FEngine->ForgetFoundNames();
}

// The lookup comes before any change, so a name that is not found throws and leaves the old image
// and size in place. Without an engine or an image list every name but the empty one throws.
void TSprite::SetImageName(const std::string& name) {
  if (name.empty()) {
    ImageName.clear();
    Width = 0;
    Height = 0;
    return;
  }
  const TKitImages* images = FEngine ? FEngine->Images : nullptr;
  const TKitImage* image = images ? images->Find(name) : nullptr;
  if (!image)
    throw ESpriteError("Image \"" + name + "\" not found [class: " + ClassName() + ", name: " + Name + "].");
  ImageName = name;
  // The size of one pattern cell, not of the whole picture. Culling, centring and scaled bounds
  // are worked out from it.
  Width = image->PatternWidth();
  Height = image->PatternHeight();
}

void TSprite::SetPatternIndex(int index) { PatternIndex = index; }

void TSprite::SetX(float x) { X = x; }

void TSprite::SetY(float y) { Y = y; }

void TSprite::SetZ(int z) {
  // Leaving early keeps the sprite's place among siblings of equal Z; going on would move it
  // behind them.
  if (z == Z) return;
  // The removal has to come before Z changes, because it finds the sprite by a binary search on
  // its old Z.
  if (FParent) FParent->RemoveFromDrawList(this);
  Z = z;
  if (FParent) FParent->InsertIntoDrawList(this);
}

// Copies look, place and collision settings. Name, parent, children, Alive and the dead mark stay
// the sprite's own, and the image name is taken over without a lookup, so nothing is thrown for a
// missing image.
void TSprite::Assign(const TSprite& source) {
  if (&source == this) return;
  X = source.X;
  Y = source.Y;
  SetZ(source.Z);
  Width = source.Width;
  Height = source.Height;
  Visible = source.Visible;
  Moved = source.Moved;
  ImageName = source.ImageName;
  PatternIndex = source.PatternIndex;
  BlendingEffect = source.BlendingEffect;
  CollideEnabled = source.CollideEnabled;
  CollideMode = source.CollideMode;
  CollidePos = source.CollidePos;
  CollideRadius = source.CollideRadius;
  CollideRect = source.CollideRect;
  CollideQuadrangle = source.CollideQuadrangle;
  CollidePolygon = source.CollidePolygon;
  // Comes last, since the grid bounds are computed from the fields copied above.
  CollisionShapeChanged();
}

// Once the shapes overlap both handlers run, this sprite's first, even if that one kills either
// sprite. The result tells that they met, not that both are still alive.
bool TSprite::Collision(TSprite* other) {
  if (!other || other == this || FDead || other->FDead || !CollideEnabled || !other->CollideEnabled) return false;
  if (!ShapesOverlap(ShapeOf(*this), ShapeOf(*other))) return false;
  DoCollision(other);
  other->DoCollision(this);
  return true;
}

// Two ways to the same hits: test all sprites of the tree, or ask the grids for those nearby. The
// engine has no slot in the grids, so it takes the first way.
int TSprite::Collision() {
  if (!FEngine || FDead || !CollideEnabled) return 0;
  if (FEngine == this || FEngine->FCollisionSearch == TCollisionSearch::AllSprites) return FullCollision();
  return IndexedCollision();
}

int TSprite::FullCollision() {
  // A snapshot: DoCollision may create sprites; none is freed before the sweep.
  std::vector<TSprite*> candidates;
  FEngine->CollectColliders(candidates);
  const TBusyScope busy(FEngine->FBusyDepth);
  const bool acts = CollisionActs();
  int hits = 0;
  for (TSprite* other : candidates)
    if ((acts || other->CollisionActs()) && Collision(other)) ++hits;
  return hits;
}

// Orders sprites as a walk from parent to children in order of creation would: {3} comes before
// {3, 7}, and that before {5}. This is the order of CollectColliders, which lets the indexed
// search call handlers in the same order as the full one.
bool TSprite::TreeOrderBefore(const TSprite& other) const {
  return std::lexicographical_compare(FOrderPath.begin(), FOrderPath.end(), other.FOrderPath.begin(),
                                      other.FOrderPath.end());
}

int TSprite::IndexedCollision() {
  TSpriteEngine& engine = *FEngine;
  // Outside the move pass nothing kept the grid up to date.
  if (engine.FInMovePass) {
    // Sprites made earlier in this pass are not in the grids yet, and this one may have moved
    // since it was last placed.
    engine.PlaceNewColliders();
    engine.PlaceCollider(*this);
  } else {
    engine.PlaceAllColliders(engine);
  }
  // What the full pass would take as its snapshot: sprites that take part now and are
  // no younger than this call; only those whose bounds meet ours can overlap.
  const std::uint64_t newest = engine.FLastSerial;
  // A list of its own per nesting depth (a handler may search again), kept between calls
  // so a search allocates nothing once the lists have grown.
  const std::size_t depth = engine.FCollisionDepth;
  if (engine.FCandidateLists.size() <= depth) engine.FCandidateLists.emplace_back();
  std::vector<TSprite*>& candidates = engine.FCandidateLists[depth];
  // A nested search sees the raised depth and takes the next list, so it does not overwrite the
  // one being walked here.
  const TDepthScope nested(engine.FCollisionDepth);
  auto gather = [&](const TSprite* after) {
    candidates.clear();
    // Without a slot this sprite can overlap nothing, so the empty list ends the search.
    if (FCollisionSlot < 0) return;
    engine.PlaceNewColliders();
    // One scratch list serves every depth. That works because it is read out into candidates
    // before a handler can start another search.
    engine.FFoundSlots.clear();
    const kitcollision::TBounds& bounds = engine.ColliderBounds(*this);
    engine.FActingGrid.Query(bounds, engine.FFoundSlots);
    // Sprites that do not act matter only to one that does, which gives the same pairs as the test
    // in FullCollision.
    if (FCollisionActs) engine.FInertGrid.Query(bounds, engine.FFoundSlots);
    for (const int slot : engine.FFoundSlots) {
      TSprite* s = engine.FSlotSprites[static_cast<std::size_t>(slot)];
      // The grid returns this sprite too, as its own neighbour. The serial test drops sprites that
      // handlers made after the search began.
      if (s == this || s->FDead || !s->CollideEnabled || s->FOrderPath.back() > newest) continue;
      // On a repeated lookup, sprites up to and including the last one hit are left out, so no
      // pair is handled twice.
      if (after && !after->TreeOrderBefore(*s)) continue;
      candidates.push_back(s);
    }
    // The grids know nothing of tree order, and the order of hits decides the order of the
    // handlers' effects.
    std::sort(candidates.begin(), candidates.end(),
              [](const TSprite* a, const TSprite* b) { return a->TreeOrderBefore(*b); });
  };
  gather(nullptr);
  const TBusyScope busy(engine.FBusyDepth);
  int hits = 0;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    TSprite* other = candidates[k];
    if (!Collision(other)) continue;
    ++hits;
    // The handlers may have moved either sprite; when this one moved, the sprites after
    // other are looked up again around its new place.
    engine.PlaceCollider(*other);
    const int slotBefore = FCollisionSlot;
    // A copy, because placing this sprite again overwrites the bounds held in the grid.
    const kitcollision::TBounds boundsBefore =
        slotBefore >= 0 ? engine.ColliderBounds(*this) : kitcollision::TBounds{};
    engine.PlaceCollider(*this);
    // A lost slot counts as a change as well: a handler may have killed this sprite or switched
    // its collisions off.
    if (FCollisionSlot != slotBefore ||
        (FCollisionSlot >= 0 && !(engine.ColliderBounds(*this) == boundsBefore))) {
      gather(other);
      // The largest std::size_t wraps to 0 at the loop's ++k, so the walk starts again at the head
      // of the refilled list.
      k = static_cast<std::size_t>(-1);
    }
  }
  return hits;
}

void TSprite::CollisionShapeChanged() {
  if (FEngine && FEngine != this) FEngine->PlaceCollider(*this);
}

// A sprite that is dead or has Moved off holds back its whole subtree. On the engine this call is
// the move pass itself.
void TSprite::Move(float delta) {
  if (FDead || !Moved) return;
  // Filled for the engine alone. Both last to the end of the function, and the pass flag is put
  // back before the busy depth drops.
  std::optional<TBusyScope> busy;
  std::optional<TMovePassScope> pass;
  if (FEngine == this) {
    busy.emplace(FEngine->FBusyDepth);
    // Between passes fields may have been written without telling the grids, so each pass starts
    // by placing every collider anew.
    FEngine->PlaceAllColliders(*FEngine);
    pass.emplace(FEngine->FInMovePass);
    FEngine->ForgetFoundNames();
  }
  // Children made during this step (by DoMove or a sibling) move from the next one.
  const std::size_t count = FChildren.size();
  // The child count is taken before this call, as DoMove may add children.
  DoMove(delta);
  // Done before the children move, so that their searches find this sprite at its new place.
  if (FEngine && FEngine != this && FEngine->FInMovePass) FEngine->PlaceCollider(*this);
  // The second test covers a list that has become shorter since the count was taken.
  for (std::size_t i = 0; i < count && i < FChildren.size(); ++i) FChildren[i]->Move(delta);
}

// Marks and queues only; the object stays valid until the engine's sweep. The mark keeps a sprite
// from being queued twice.
void TSprite::Dead() {
  if (FDead || FEngine == this) return;
  FDead = true;
  if (FEngine) FEngine->Queue(this);
}

void TSprite::Kill() {
  if (!Alive) return;
  Alive = false;
  Dead();
}

TSprite* TSprite::Items(int index) const {
  if (index < 0 || index >= Count())
    throw ESpriteError("Index of the list exceeds the range. (" + std::to_string(index) + ")");
  return FChildren[static_cast<std::size_t>(index)];
}

// While drawing, the result is kept per sprite, a miss included, until the engine's image epoch or
// the sprite's image name changes. Outside drawing the list may change at any moment, so each call
// looks the name up.
TKitImage* TSprite::Image() const {
  if (!FEngine || !FEngine->Images || ImageName.empty()) return nullptr;
  if (!FEngine->FDrawing) return FEngine->Images->Find(ImageName);
  // Comparing the name as well catches an ImageName that was written directly.
  if (FCachedEpoch != FEngine->FImageEpoch || FCachedName != ImageName) {
    FCachedImage = FEngine->Images->Find(ImageName);
    FCachedEpoch = FEngine->FImageEpoch;
    FCachedName = ImageName;
  }
  return FCachedImage;
}

TKitRect TSprite::DrawBounds() const {
  return TKitRect{X, Y, static_cast<float>(Width), static_cast<float>(Height)};
}

TKitCanvas* TSprite::EngineCanvas() const { return FEngine ? FEngine->Canvas : nullptr; }

float TSprite::ScreenX(float x) const { return FEngine ? x - FEngine->WorldX : x; }

float TSprite::ScreenY(float y) const { return FEngine ? y - FEngine->WorldY : y; }

bool TSprite::InVisibleArea() const {
  // Without a picture size the extent is unknown (text drawn by DoDraw): never culled.
  if (!FEngine || Width <= 0 || Height <= 0) return true;
  const TKitRect bounds = DrawBounds();
  const float left = ScreenX(bounds.Left);
  const float top = ScreenY(bounds.Top);
  // Edges that only touch count as outside: a sprite 32 wide at screen x -32 ends at 0 and is
  // skipped, while at -31 one column shows and it is drawn.
  return left < static_cast<float>(FEngine->VisibleWidth) && left + bounds.Width > 0.0f &&
         top < static_cast<float>(FEngine->VisibleHeight) && top + bounds.Height > 0.0f;
}

void TSprite::InsertIntoDrawList(TSprite* child) {
  // After every sibling of equal Z: equal Z keeps the order of arrival.
  const auto at = std::upper_bound(FDrawList.begin(), FDrawList.end(), child, ZLess);
  FDrawList.insert(at, child);
}

void TSprite::RemoveFromDrawList(TSprite* child) {
  const auto range = std::equal_range(FDrawList.begin(), FDrawList.end(), child, ZLess);
  auto at = std::find(range.first, range.second, child);
  // After a direct write to Z the binary search looks in the wrong range, so the whole list is
  // searched before giving up.
  if (at == range.second) at = std::find(FDrawList.begin(), FDrawList.end(), child);  // Z written directly
  if (at != FDrawList.end()) FDrawList.erase(at);
}

// Repairs the order after direct writes to Z. The check is one walk through the list, so the sort
// is paid for only when something is out of place.
void TSprite::SortDrawListIfNeeded() {
  if (!std::is_sorted(FDrawList.begin(), FDrawList.end(), ZLess))
    std::stable_sort(FDrawList.begin(), FDrawList.end(), ZLess);
}

void TSprite::DrawChildren() {
  SortDrawListIfNeeded();
  // Walks by index because a DoDraw may add sprites to this list, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < FDrawList.size(); ++i) FDrawList[i]->Draw();
}

void TSprite::CollectColliders(std::vector<TSprite*>& out) {
  for (TSprite* child : FChildren) {
    if (child->CollideEnabled && !child->FDead) out.push_back(child);
    // Children are collected even when their parent is dead or does not collide.
    child->CollectColliders(out);
  }
}

// ---------------------------------------------------------------- TSpriteEx

TSpriteEx::TSpriteEx(TSprite* parent) : TSprite(parent) {}

void TSpriteEx::DoDraw() {
  TKitCanvas* canvas = EngineCanvas();
  if (!canvas || Alpha <= 0 || !InVisibleArea()) return;
  const TKitImage* image = Image();
  if (!image) return;
  const TKitColor4 colors = KitColor4(DrawColor());
  const float x = ScreenX(X);
  const float y = ScreenY(Y);
  const float w = static_cast<float>(Width);
  const float h = static_cast<float>(Height);
  // Modes 1 and 3 turn the picture about its centre, which lies at X, Y in mode 1 and in the
  // middle of the unscaled cell in mode 3. Mode 4 turns it about its top left corner, mode 2
  // scales without turning, and the rest do neither. DrawBounds must follow any change made here,
  // or visible sprites get culled.
  switch (DrawMode) {
    case 1:
      canvas->DrawRotated(*image, PatternIndex, x, y, Angle, ScaleX, ScaleY, 0.5f, 0.5f, MirrorX, MirrorY, colors,
                          BlendingEffect);
      break;
    case 2: {
      const float pivot = DoCenter ? 0.5f : 0.0f;
      canvas->DrawRotated(*image, PatternIndex, x, y, 0.0f, ScaleX, ScaleY, pivot, pivot, MirrorX, MirrorY, colors,
                          BlendingEffect);
      break;
    }
    case 3:
      canvas->DrawRotated(*image, PatternIndex, x + w / 2.0f, y + h / 2.0f, Angle, ScaleX, ScaleY, 0.5f, 0.5f,
                          MirrorX, MirrorY, colors, BlendingEffect);
      break;
    case 4:
      canvas->DrawRotated(*image, PatternIndex, x, y, Angle, ScaleX, ScaleY, 0.0f, 0.0f, MirrorX, MirrorY, colors,
                          BlendingEffect);
      break;
    default: {
      const float left = DoCenter ? x - w / 2.0f : x;
      const float top = DoCenter ? y - h / 2.0f : y;
      canvas->DrawPattern(*image, PatternIndex, left, top, colors, BlendingEffect, MirrorX, MirrorY);
      break;
    }
  }
}

void TSpriteEx::Assign(const TSprite& source) {
  TSprite::Assign(source);
  // A source of a plainer class gives just the fields it has. The same pattern is used in the
  // derived Assign methods.
  const auto* ex = dynamic_cast<const TSpriteEx*>(&source);
  if (!ex || ex == this) return;
  MirrorX = ex->MirrorX;
  MirrorY = ex->MirrorY;
  DoCenter = ex->DoCenter;
  Red = ex->Red;
  Green = ex->Green;
  Blue = ex->Blue;
  Alpha = ex->Alpha;
  Angle = ex->Angle;
  ScaleX = ex->ScaleX;
  ScaleY = ex->ScaleY;
  DrawMode = ex->DrawMode;
  Group = ex->Group;
  Selected = ex->Selected;
  MouseRect = ex->MouseRect;
}

TKitRect TSpriteEx::DrawBounds() const {
  const float w = static_cast<float>(Width);
  const float h = static_cast<float>(Height);
  // A negative scale would give a negative size, and the culling test needs a positive one.
  const float sw = w * std::fabs(ScaleX);
  const float sh = h * std::fabs(ScaleY);
  const auto around = [](float cx, float cy, float radius) {
    return TKitRect{cx - radius, cy - radius, 2.0f * radius, 2.0f * radius};
  };
  switch (DrawMode) {
    case 1:
      // A circle of half the diagonal holds the picture at every angle: 30 by 40 at scale 1 has a
      // diagonal of 50, so the box is 50 by 50 around the centre.
      return around(X, Y, std::hypot(sw, sh) / 2.0f);
    case 2:
      return DoCenter ? TKitRect{X - sw / 2.0f, Y - sh / 2.0f, sw, sh} : TKitRect{X, Y, sw, sh};
    case 3:
      return around(X + w / 2.0f, Y + h / 2.0f, std::hypot(sw, sh) / 2.0f);
    case 4:
      // Turned about a corner, the picture can reach a whole diagonal away, so 30 by 40 needs a
      // box of 100 by 100.
      return around(X, Y, std::hypot(sw, sh));
    default:
      return DoCenter ? TKitRect{X - w / 2.0f, Y - h / 2.0f, w, h} : TKitRect{X, Y, w, h};
  }
}

void TSpriteEx::SetRed(int value) { Red = ClampByte(value); }

void TSpriteEx::SetGreen(int value) { Green = ClampByte(value); }

void TSpriteEx::SetBlue(int value) { Blue = ClampByte(value); }

void TSpriteEx::SetAlpha(int value) { Alpha = ClampByte(value); }

void TSpriteEx::SetDrawMode(int mode) { DrawMode = (mode < 0 || mode > 4) ? 0 : mode; }

void TSpriteEx::SetGroup(int group) { Group = group; }

void TSpriteEx::SetSelected(bool selected) { Selected = selected; }

void TSpriteEx::SetMouseRect(int left, int top, int right, int bottom) {
  MouseRect = TSpriteRect{left, top, right, bottom};
}

void TSpriteEx::Follow(const TSprite* target, float offsetX, float offsetY) {
  if (!target) return;
  SetX(target->X + offsetX);
  SetY(target->Y + offsetY);
}

void TSpriteEx::OnMouseEnter() {}
void TSpriteEx::OnMouseLeave() {}
void TSpriteEx::OnMouseMove() {}
void TSpriteEx::OnMouseDown() {}
void TSpriteEx::OnMouseUp() {}
void TSpriteEx::OnMouseClick() {}
void TSpriteEx::OnMouseDblClick() {}
void TSpriteEx::OnMouseWheel(int /*delta*/) {}
void TSpriteEx::OnMouseDrag() {}

// Turns Angle, kept in radians, by at most speed steps of 1/256 turn and takes the shorter way
// round. From step 250 towards step 10 the difference is -240, which becomes 16; with speed 4 the
// angle goes to 254, and on the next call to 258, stored as 2.
void TSpriteEx::TurnTowards(float x, float y, float speed) {
  const double dx = static_cast<double>(x) - static_cast<double>(X);
  const double dy = static_cast<double>(y) - static_cast<double>(Y);
  // At the target itself there is no direction to turn to, so the angle stays.
  if (dx == 0.0 && dy == 0.0) return;
  constexpr double stepsPerRadian = 128.0 / std::numbers::pi;
  const double target = std::atan2(dy, dx) * stepsPerRadian;
  double current = static_cast<double>(Angle) * stepsPerRadian;
  const double difference = std::remainder(target - current, 256.0);  // shortest way, -128..128
  const double limit = std::max(0.0, static_cast<double>(speed));
  current = std::fabs(difference) <= limit ? current + difference : current + std::copysign(limit, difference);
  // fmod keeps the sign of its argument, so a negative result is lifted into 0..256 below.
  current = std::fmod(current, 256.0);
  if (current < 0.0) current += 256.0;
  Angle = static_cast<float>(current / stepsPerRadian);
}

TKitColor TSpriteEx::DrawColor() const {
  return KitColor(ClampByte(Red), ClampByte(Green), ClampByte(Blue), ClampByte(Alpha));
}

// ---------------------------------------------------------------- TAnimatedSprite

TAnimatedSprite::TAnimatedSprite(TSprite* parent) : TSpriteEx(parent) {}

void TAnimatedSprite::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  if (DoAnimate) StepAnimation(delta);
}

void TAnimatedSprite::Assign(const TSprite& source) {
  TSpriteEx::Assign(source);
  const auto* animated = dynamic_cast<const TAnimatedSprite*>(&source);
  if (!animated || animated == this) return;
  AnimStart = animated->AnimStart;
  AnimCount = animated->AnimCount;
  AnimSpeed = animated->AnimSpeed;
  AnimPos = animated->AnimPos;
  AnimLooped = animated->AnimLooped;
  AnimPlayMode = animated->AnimPlayMode;
  AnimEnded = animated->AnimEnded;
  DoAnimate = animated->DoAnimate;
  // Without the direction, a copied ping-pong animation would go the wrong way on its way back.
  FReturning = animated->FReturning;
}

void TAnimatedSprite::OnAnimStart() {}

void TAnimatedSprite::OnAnimEnd() {}

// May be called on every move: while the current pattern lies in the new range the animation runs
// on and OnAnimStart is not called. A pattern outside the range starts the animation afresh.
void TAnimatedSprite::SetAnim(const std::string& imageName, int start, int count, float speed, bool looped,
                              TAnimPlayMode playMode) {
  // Comes first because it may throw, and then the running animation is left as it was.
  SetImageName(imageName);
  const bool inside = PatternIndex >= start && PatternIndex < start + count;
  AnimStart = start;
  AnimCount = count;
  AnimSpeed = speed;
  AnimLooped = looped;
  AnimPlayMode = playMode;
  AnimEnded = false;
  if (inside) {
    // With start 8 and pattern 10 the position must lie in 2..3. If it does, its fraction is kept,
    // so repeated calls do not slow the animation down.
    if (static_cast<int>(std::floor(AnimPos)) != PatternIndex - start) AnimPos = static_cast<float>(PatternIndex - start);
    return;
  }
  FReturning = false;
  // Backward play begins at the far end: start 8 and count 4 give position 3 and pattern 11.
  AnimPos = (playMode == AnimBackward && count > 0) ? static_cast<float>(count - 1) : 0.0f;
  SetPatternIndex(start + static_cast<int>(AnimPos));
  OnAnimStart();
}

void TAnimatedSprite::SetAnim(const std::string& imageName, int start, int count, float speed, bool looped,
                              bool mirrorX, bool doAnimate, TAnimPlayMode playMode) {
  SetAnim(imageName, start, count, speed, looped, playMode);
  // Set after the call above, so these values replace whatever OnAnimStart wrote to the two
  // fields.
  MirrorX = mirrorX;
  DoAnimate = doAnimate;
}

// Moves AnimPos, a fractional position within the range, and derives the pattern from its whole
// part. However many times one step passes the end, the handlers are called once.
void TAnimatedSprite::StepAnimation(float delta) {
  if (AnimCount <= 0) return;
  const float count = static_cast<float>(AnimCount);
  const float last = count - 1.0f;
  // A negative speed stands still; direction comes from the play mode alone.
  const float step = std::max(0.0f, AnimSpeed * delta);
  bool wrapped = false;
  bool stopped = false;
  switch (AnimPlayMode) {
    case AnimBackward:
      AnimPos -= step;
      if (AnimPos < 0.0f) {
        if (AnimLooped) {
          // With 4 patterns, -0.5 becomes 3.5. For -4 the sum is 4, one past the range, which the
          // next line turns into 0.
          AnimPos = std::fmod(AnimPos, count) + count;
          if (AnimPos >= count) AnimPos = 0.0f;  // landed exactly on a start
          wrapped = true;
        } else {
          AnimPos = 0.0f;
          stopped = true;
        }
      }
      break;
    case AnimPingPong:
      if (last <= 0.0f) {  // a single pattern: every move is a whole play-through
        AnimPos = 0.0f;
        (AnimLooped ? wrapped : stopped) = true;
        break;
      }
      if (!FReturning) {
        AnimPos += step;
        if (AnimPos > last) {
          // Reflects the overshoot at the last pattern: with last 3, a position of 3.5 becomes
          // 2.5.
          AnimPos = 2.0f * last - AnimPos;
          FReturning = true;
        }
      } else {
        AnimPos -= step;
      }
      // Not an else branch, since one long step may turn round and come back past 0: with last 3,
      // position 3 and step 4 give 7, reflected to -1, which a loop turns into 1.
      if (FReturning && AnimPos < 0.0f) {
        FReturning = false;
        if (AnimLooped) {
          AnimPos = -AnimPos;
          wrapped = true;
        } else {
          AnimPos = 0.0f;
          stopped = true;
        }
      }
      AnimPos = std::clamp(AnimPos, 0.0f, last);  // a step longer than the range
      break;
    default:
      AnimPos += step;
      if (AnimPos >= count) {
        if (AnimLooped) {
          // Keeps the overshoot so that the pace stays even: with 4 patterns, 4.5 goes on at 0.5.
          AnimPos = std::fmod(AnimPos, count);
          wrapped = true;
        } else {
          AnimPos = last;
          stopped = true;
        }
      }
      break;
  }
  SetPatternIndex(AnimStart + std::clamp(static_cast<int>(std::floor(AnimPos)), 0, AnimCount - 1));
  if (stopped) {
    // Both fields are set before the handler runs, so an OnAnimEnd that starts another animation
    // is not undone here.
    DoAnimate = false;
    AnimEnded = true;
    OnAnimEnd();
  } else if (wrapped) {
    OnAnimEnd();
    OnAnimStart();
  }
}

// ---------------------------------------------------------------- TFaderSprite

TFaderSprite::TFaderSprite(TSprite* parent) : TAnimatedSprite(parent) {}

void TFaderSprite::DoMove(float delta) {
  TAnimatedSprite::DoMove(delta);
  StepFade(delta);
}

void TFaderSprite::Assign(const TSprite& source) {
  TAnimatedSprite::Assign(source);
  const auto* fader = dynamic_cast<const TFaderSprite*>(&source);
  if (!fader || fader == this) return;
  FadeStart = fader->FadeStart;
  FadeEnd = fader->FadeEnd;
  FaderSpeed = fader->FaderSpeed;
  FaderPos = fader->FaderPos;
  FadeActive = fader->FadeActive;
  FadeFinished = fader->FadeFinished;
  FaderFinishTicks = fader->FaderFinishTicks;
}

// Sets up the fade but not the colour, which first changes at the next StepFade. Progress runs
// from 0 to 100 percent.
void TFaderSprite::Fade(TKitColor from, TKitColor to, float speed) {
  FadeStart = from;
  FadeEnd = to;
  FaderSpeed = speed >= 0.0f ? std::min(speed, 100.0f) : 0.0f;  // NaN becomes 0 too
  FaderPos = 0.0f;
  FaderFinishTicks = 0;
  FadeFinished = false;
  FadeActive = true;
}

// Both ends share one colour, so just the alpha changes, from 0 to 255; FadeOut runs it the other
// way.
void TFaderSprite::FadeIn(int red, int green, int blue, float speed) {
  Fade(KitColor(ClampByte(red), ClampByte(green), ClampByte(blue), 0),
       KitColor(ClampByte(red), ClampByte(green), ClampByte(blue), 255), speed);
}

void TFaderSprite::FadeOut(int red, int green, int blue, float speed) {
  Fade(KitColor(ClampByte(red), ClampByte(green), ClampByte(blue), 255),
       KitColor(ClampByte(red), ClampByte(green), ClampByte(blue), 0), speed);
}

void TFaderSprite::StepFade(float delta) {
  // FadeActive is not cleared at the end of a fade, so the final colour is written again on every
  // later move and replaces colours set in between.
  if (!FadeActive) return;
  // Percent steps such as 0.1 do not add up to 100 exactly in floats.
  constexpr float complete = 100.0f - 0.01f;
  if (FaderPos < 100.0f) {
    FaderPos += std::max(0.0f, FaderSpeed * delta);
    // Snapping to exactly 100 makes the end colour exact and lets the branch below begin counting.
    if (FaderPos >= complete) FaderPos = 100.0f;
  } else if (!FadeFinished && ++FaderFinishTicks >= 3) {
    FadeFinished = true;
  }
  const double t = static_cast<double>(FaderPos) / 100.0;
  const auto mix = [t](std::uint8_t from, std::uint8_t to) {
    // Fading from 255 to 0 at 25 percent gives 191.25, rounded to 191. The difference is taken in
    // int, so a falling channel does not wrap.
    return static_cast<int>(std::lround(from + (to - from) * t));
  };
  SetRed(mix(FadeStart.R, FadeEnd.R));
  SetGreen(mix(FadeStart.G, FadeEnd.G));
  SetBlue(mix(FadeStart.B, FadeEnd.B));
  SetAlpha(mix(FadeStart.A, FadeEnd.A));
}

// ---------------------------------------------------------------- TPathSprite

TPathSprite::TPathSprite(TSprite* parent) : TFaderSprite(parent) {}

void TPathSprite::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (PathMoving) StepPath(delta);
}

void TPathSprite::Assign(const TSprite& source) {
  TFaderSprite::Assign(source);
  const auto* path = dynamic_cast<const TPathSprite*>(&source);
  if (!path || path == this) return;
  Path = path->Path;
  PathIndex = path->PathIndex;
  PathProgress = path->PathProgress;
  PathSpeed = path->PathSpeed;
  PathLooped = path->PathLooped;
  PathMoving = path->PathMoving;
}

void TPathSprite::AddPathPoint(float x, float y) { Path.push_back(TKitPoint{x, y}); }

void TPathSprite::ClearPath() {
  Path.clear();
  PathIndex = 0;
  PathProgress = 0.0f;
}

// The end of the current segment, or null when there is none: fewer than two points, an index out
// of range, or the last point of an open path. A looped path closes from its last point to its
// first. The pointer goes into Path and is lost when points are added or cleared.
const TKitPoint* TPathSprite::NextPathPoint() const {
  const int count = static_cast<int>(Path.size());
  if (count < 2 || PathIndex < 0 || PathIndex >= count) return nullptr;
  if (PathIndex == count - 1) return PathLooped ? &Path.front() : nullptr;
  return &Path[static_cast<std::size_t>(PathIndex) + 1];
}

// PathProgress is the share of the current segment already covered, so PathSpeed counts segments,
// not pixels, and a longer segment is crossed faster.
void TPathSprite::StepPath(float delta) {
  const int count = static_cast<int>(Path.size());
  if (count == 0 || PathIndex < 0 || PathIndex >= count) return;
  const bool arrived = !PathLooped && PathIndex >= count - 1;
  // With one point, or at the end of an open path, the sprite's position is left alone, so other
  // code may move it from there.
  if (count == 1 || arrived) return;
  PathProgress += std::max(0.0f, PathSpeed * delta);
  if (PathProgress >= 1.0f) {
    const float whole = std::floor(PathProgress);
    PathProgress -= whole;
    if (PathLooped) {
      // On a loop of 4 points, index 3 with progress 2.25 moves 2 segments on to index 1 and keeps
      // 0.25. The sum is made in double because a huge step would overflow an int.
      PathIndex = static_cast<int>(std::fmod(static_cast<double>(PathIndex) + static_cast<double>(whole), count));
    } else if (static_cast<double>(PathIndex) + static_cast<double>(whole) >= count - 1) {
      PathIndex = count - 1;
      // Drops the overshoot, so the sprite rests exactly on the last point.
      PathProgress = 0.0f;
    } else {
      PathIndex += static_cast<int>(whole);
    }
  }
  const TKitPoint& from = Path[static_cast<std::size_t>(PathIndex)];
  const TKitPoint* to = NextPathPoint();
  // At the end of an open path both ends are the same point and the formulas below return it.
  if (!to) to = &from;
  SetX(from.X + (to->X - from.X) * PathProgress);
  SetY(from.Y + (to->Y - from.Y) * PathProgress);
}

// ---------------------------------------------------------------- TSpriteEngine

TSpriteEngine::TSpriteEngine() : TSprite(nullptr) { FEngine = this; }

// Brings the sprite's place in the grids up to date with its fields; calling it again without a
// change is harmless. A sprite that is dead, not colliding or without bounds loses its slot, so a
// slot of -1 means it is in neither grid.
void TSpriteEngine::PlaceCollider(TSprite& sprite) {
  kitcollision::TBounds bounds;
  if (sprite.FDead || !sprite.CollideEnabled || !ShapeBounds(sprite, bounds)) {
    DropCollider(sprite);
    return;
  }
  if (sprite.FCollisionSlot < 0) {
    // The slot number is also the index into FSlotSprites, and freed numbers are used again first,
    // so the table grows no larger than the most colliders held at once.
    if (FFreeSlots.empty()) {
      sprite.FCollisionSlot = static_cast<int>(FSlotSprites.size());
      FSlotSprites.push_back(&sprite);
    } else {
      sprite.FCollisionSlot = FFreeSlots.back();
      FFreeSlots.pop_back();
      FSlotSprites[static_cast<std::size_t>(sprite.FCollisionSlot)] = &sprite;
    }
  }
  const bool acts = sprite.CollisionActs();
  // FCollisionActs records which grid holds the slot. It must change together with the removal,
  // because DropCollider and ColliderBounds choose the grid by it.
  if (acts != sprite.FCollisionActs) {
    (sprite.FCollisionActs ? FActingGrid : FInertGrid).Remove(sprite.FCollisionSlot);
    sprite.FCollisionActs = acts;
  }
  (acts ? FActingGrid : FInertGrid).Place(sprite.FCollisionSlot, bounds);
}

// Needs a sprite that has a slot; callers test FCollisionSlot first.
const kitcollision::TBounds& TSpriteEngine::ColliderBounds(const TSprite& sprite) const {
  return (sprite.FCollisionActs ? FActingGrid : FInertGrid).BoundsOf(sprite.FCollisionSlot);
}

// Does nothing for a sprite without a slot, so destructors may call it freely. The slot leaves its
// grid before its number is offered for reuse.
void TSpriteEngine::DropCollider(TSprite& sprite) {
  if (sprite.FCollisionSlot < 0) return;
  (sprite.FCollisionActs ? FActingGrid : FInertGrid).Remove(sprite.FCollisionSlot);
  FSlotSprites[static_cast<std::size_t>(sprite.FCollisionSlot)] = nullptr;
  FFreeSlots.push_back(sprite.FCollisionSlot);
  sprite.FCollisionSlot = -1;
}

void TSpriteEngine::PlaceNewColliders() {
  for (TSprite* sprite : FNewSprites) PlaceCollider(*sprite);
  FNewSprites.clear();
}

void TSpriteEngine::PlaceAllColliders(TSprite& below) {
  // The walk from the root reaches the waiting new sprites as well, so their list can be dropped.
  if (&below == this) FNewSprites.clear();
  for (TSprite* child : below.FChildren) {
    PlaceCollider(*child);
    PlaceAllColliders(*child);
  }
}

TSpriteEngine::~TSpriteEngine() {
  // Children leave the dead list and the count on their way out, so they must go
  // while this engine's members still exist.
  DestroyChildren();
  FDeadList.clear();
  // The TSprite destructor runs next and would otherwise reach for engine members that no longer
  // exist.
  FEngine = nullptr;
}

void TSpriteEngine::Draw() {
  if (!Visible) return;
  // Must come before the drawing flag goes up, since from then on sprites may use images they
  // looked up in an earlier frame.
  CheckImageList();
  struct TDrawingFlag {
    bool& Flag;
    explicit TDrawingFlag(bool& flag) : Flag(flag) { Flag = true; }
    // Lowered by a destructor, so an exception from a DoDraw does not leave the image cache
    // switched on.
    ~TDrawingFlag() { Flag = false; }
    TDrawingFlag(const TDrawingFlag&) = delete;
    TDrawingFlag& operator=(const TDrawingFlag&) = delete;
  } drawing(FDrawing);
  const TBusyScope busy(FBusyDepth);
  DrawChildren();
}

// Compares the image list with the one seen at the last draw, by address and name. Any difference
// raises the epoch, which makes all sprites' cached images stale at once without visiting them.
void TSpriteEngine::CheckImageList() {
  const int count = Images ? Images->Count() : 0;
  bool same = Images == FSeenImages && static_cast<std::size_t>(count) == FSeenImageList.size();
  for (int i = 0; same && i < count; ++i) {
    const TKitImage* image = Images->Image(i);
    const auto& seen = FSeenImageList[static_cast<std::size_t>(i)];
    same = image == seen.first && image->Name() == seen.second;
  }
  if (same) return;
  ++FImageEpoch;
  FSeenImages = Images;
  FSeenImageList.clear();
  for (int i = 0; i < count; ++i) {
    const TKitImage* image = Images->Image(i);
    FSeenImageList.emplace_back(image, image->Name());
  }
}

void TSpriteEngine::Dead() {
  // During a pass the request is dropped but the queue stays, so the sweep has to be asked for
  // again afterwards.
  if (FBusyDepth > 0) return;
  while (!FDeadList.empty()) {
    TSprite* sprite = FDeadList.back();
    FDeadList.pop_back();
    // Cleared after the pop, so the destructor does not search the list for a sprite that has
    // already left it.
    sprite->FQueued = false;
    delete sprite;  // a destructor may queue more sprites; they go in this sweep
  }
}

// Looks at direct children alone, and the one created first wins when names repeat. Sprites that
// are dead but not yet swept are still found.
TSprite* TSpriteEngine::ScanForName(std::string_view name) const {
  for (TSprite* sprite : FChildren)
    if (sprite->Name == name) return sprite;
  return nullptr;
}

// Names are remembered during the move pass alone, misses included. A remembered sprite is checked
// against its present name, while a remembered miss stands until ForgetFoundNames.
TSprite* TSpriteEngine::FindSprite(std::string_view name) const {
  if (!FInMovePass) return ScanForName(name);
  for (const auto& [known, sprite] : FFoundNames) {
    if (known != name) continue;
    if (!sprite || sprite->Name == name) return sprite;
    FFoundNames.clear();  // renamed behind SetName's back
    break;
  }
  TSprite* found = ScanForName(name);
  // Once the cache is full, further names are still found, but by a scan each time.
  if (FFoundNames.size() < MaxFoundNames) FFoundNames.emplace_back(std::string(name), found);
  return found;
}

bool TSpriteEngine::MouseOver(const TSpriteEx& sprite) const {
  // MouseRect is in world coordinates and does not follow the sprite's X and Y, so the pointer is
  // moved into the world by the scroll offset.
  return sprite.MouseRect.Contains(static_cast<float>(MouseX) + WorldX, static_cast<float>(MouseY) + WorldY);
}

void TSpriteEngine::Queue(TSprite* sprite) {
  sprite->FQueued = true;
  FDeadList.push_back(sprite);
}

void TSpriteEngine::Forget(TSprite* sprite) {
  std::erase(FDeadList, sprite);
  sprite->FQueued = false;
}

// Sends enter and leave events and returns the direct children that can take mouse events, from
// lowest Z to highest. Every sprite under the pointer is served, not just the topmost. Callers
// hold a TBusyScope, which keeps the returned pointers valid while handlers kill sprites.
std::vector<TSpriteEx*> TSpriteEngine::HoverTargets() {
  SortDrawListIfNeeded();
  std::vector<TSpriteEx*> targets;
  targets.reserve(FDrawList.size());
  for (TSprite* sprite : FDrawList)
    if (auto* ex = dynamic_cast<TSpriteEx*>(sprite); ex && !ex->FDead) targets.push_back(ex);
  for (TSpriteEx* sprite : targets) {
    // An earlier handler in this same loop may have killed the sprite.
    if (sprite->FDead) continue;
    const bool over = MouseOver(*sprite);
    if (over && !sprite->MouseInside) {
      sprite->MouseInside = true;
      sprite->OnMouseEnter();
    } else if (!over && sprite->MouseInside) {
      sprite->OnMouseLeave();
      // Changed after the handler, so MouseInside is true in both the enter and the leave handler.
      sprite->MouseInside = false;
      // Leaving cancels the press: a button pressed on the sprite and released after a trip
      // outside makes no click.
      sprite->Clicked = false;
    }
  }
  return targets;
}

void TSpriteEngine::DispatchMouseMove() {
  const TBusyScope busy(FBusyDepth);
  for (TSpriteEx* sprite : HoverTargets()) {
    if (sprite->FDead || !sprite->MouseInside) continue;
    sprite->OnMouseMove();
    if (sprite->Clicked && !sprite->FDead) sprite->OnMouseDrag();
  }
}

void TSpriteEngine::DispatchMouseDown() {
  const TBusyScope busy(FBusyDepth);
  for (TSpriteEx* sprite : HoverTargets()) {
    if (sprite->FDead || !sprite->MouseInside) continue;
    sprite->Clicked = true;
    sprite->OnMouseDown();
  }
}

void TSpriteEngine::DispatchMouseUp() {
  const TBusyScope busy(FBusyDepth);
  for (TSpriteEx* sprite : HoverTargets()) {
    if (sprite->FDead || !sprite->MouseInside) continue;
    // Read before OnMouseUp, so that handler cannot change whether a click follows. A click needs
    // the press and the release on the same sprite.
    const bool pressedHere = sprite->Clicked;
    sprite->OnMouseUp();
    if (!pressedHere) continue;
    sprite->Clicked = false;
    if (!sprite->FDead) sprite->OnMouseClick();
  }
}

void TSpriteEngine::DispatchMouseDblClick() {
  const TBusyScope busy(FBusyDepth);
  for (TSpriteEx* sprite : HoverTargets())
    if (!sprite->FDead && sprite->MouseInside) sprite->OnMouseDblClick();
}

void TSpriteEngine::DispatchMouseWheel(int delta) {
  const TBusyScope busy(FBusyDepth);
  for (TSpriteEx* sprite : HoverTargets())
    if (!sprite->FDead && sprite->MouseInside) sprite->OnMouseWheel(delta);
}

void TSprite::HashState(TKitStateHash& hash) const {
  // The order of the values is part of the digest, so adding or moving one changes the result for
  // the same state. Derived classes feed their base first. The collision shape itself is not fed,
  // just its mode and switch.
  hash.AddAll(Name, ClassName(), X, Y, Z, Width, Height, Visible, Moved, ImageName, PatternIndex, Alive,
              CollideEnabled, CollideMode);
}

void TSpriteEx::HashState(TKitStateHash& hash) const {
  TSprite::HashState(hash);
  hash.AddAll(MirrorX, MirrorY, Red, Green, Blue, Alpha, Angle, ScaleX, ScaleY, DrawMode, Group, Selected);
}

void TAnimatedSprite::HashState(TKitStateHash& hash) const {
  TSpriteEx::HashState(hash);
  hash.AddAll(AnimStart, AnimCount, AnimSpeed, AnimPos, AnimLooped, AnimPlayMode, AnimEnded, DoAnimate, FReturning);
}

void TFaderSprite::HashState(TKitStateHash& hash) const {
  TAnimatedSprite::HashState(hash);
  // The two end colours are not fed; their effect shows in the colour fields that TSpriteEx feeds.
  hash.AddAll(FaderSpeed, FaderPos, FadeActive, FadeFinished, FaderFinishTicks);
}

void TPathSprite::HashState(TKitStateHash& hash) const {
  TFaderSprite::HashState(hash);
  // The number of points goes in before the points, so paths of different length differ from here
  // on.
  hash.AddAll(PathIndex, PathProgress, PathSpeed, PathLooped, PathMoving, static_cast<int>(Path.size()));
  for (const TKitPoint& point : Path) hash.AddAll(point.X, point.Y);
}
