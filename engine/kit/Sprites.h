// The sprite tree: every visible object of the game is a sprite owned by its parent,
// with the sprite engine at the root.
//
// Ownership: `new TX(parent)` registers the sprite with its parent, which frees it
// with itself. A sprite is released by `Dead()`: it is marked dead and queued, and the
// engine frees the queue at the end of its move step (`TSpriteEngine::Dead()`). A
// dead sprite stays in the tree (drawn, found by name) until that sweep. Deleting a
// sprite directly is also safe: it leaves its parent's lists and the dead queue.
//
// Positions of children are absolute (a child does not move with its parent). The
// world offset of the engine shifts what is drawn and where the mouse hits:
// a sprite at X is drawn at X - WorldX.
#pragma once

#include "kit/Collision.h"
#include "kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TKitCanvas;
class TKitStateHash;
class TKitImage;
class TKitImages;
class TSpriteEngine;

// Raised for a missing image and a bad child index.
class ESpriteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Integer rectangle (mouse and collision rectangles). Holds a point when
// Left <= x < Right and Top <= y < Bottom, so (0, 0, 0, 0) holds none.
struct TSpriteRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool Contains(float x, float y) const {
    return x >= static_cast<float>(Left) && x < static_cast<float>(Right) && y >= static_cast<float>(Top) &&
           y < static_cast<float>(Bottom);
  }
  friend constexpr bool operator==(const TSpriteRect&, const TSpriteRect&) = default;
};

enum TCollideMode : int {
  CollideCircle = 0,      // CollidePos, CollideRadius
  CollideRectangle = 1,   // CollideRect
  CollideQuadrangle = 2,  // CollideQuadrangle (any four points, e.g. a rotated box)
  CollidePolygon = 3,     // CollidePolygon
};

class TSprite {
public:
  // Registers with parent (which then owns the sprite); nullptr only for a root.
  explicit TSprite(TSprite* parent);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // --- virtual operations, in slot order ---
  // When visible: DoDraw, then the children in draw order.
  virtual void Draw();
  // Draws the sprite's own picture: its image pattern at (X, Y), white; nothing
  // when the picture lies outside the visible area. (Culling only the picture lets
  // a subclass that draws texts elsewhere call it and still draw them.)
  virtual void DoDraw();
  virtual void DoMove(float delta);
  // Called by Collision(other) on both sprites of an overlapping pair.
  virtual void DoCollision(TSprite* other);
  virtual void SetName(const std::string& name);
  // Takes the image's pattern size as Width/Height. Raises ESpriteError
  // "Image "NAME" not found [class: CLASS, name: SPRITE]." when the engine's image
  // list does not hold it. An empty name clears the image.
  virtual void SetImageName(const std::string& name);
  virtual void SetPatternIndex(int index);
  virtual void SetX(float x);
  virtual void SetY(float y);
  // Moves the sprite in its parent's draw list (after the siblings of equal Z).
  virtual void SetZ(int z);
  // Copies position, size, flags, image, pattern, blend effect and collision fields.
  virtual void Assign(const TSprite& source);
  // True when both sprites take part in collisions (enabled, alive, distinct) and
  // their shapes overlap; then DoCollision runs on this sprite and on other.
  virtual bool Collision(TSprite* other);
  // Collision(other) against every sprite of the engine's tree that takes part in
  // collisions, in tree order (a sprite, then its children); returns the hits. Only
  // the sprites near this one are tested (see TCollisionSearch); the calls and their
  // order are those of testing every sprite. A pair of two sprites whose handlers are
  // inert (CollisionActs false) is not tested at all: its two calls would do nothing,
  // so it is no hit either.
  virtual int Collision();
  // Whether this sprite's DoCollision can act. A class whose DoCollision does nothing
  // answers false, so that searches pass over it unless the other sprite's handler
  // acts. The answer must not change during the sprite's life.
  virtual bool CollisionActs() const { return true; }

  // The class name shown in error messages; every class gives its own.
  virtual const char* ClassName() const { return "TSprite"; }
  // Feeds what decides the sprite's future into the run's state hash; classes with
  // gameplay fields of their own add them after their base's.
  virtual void HashState(TKitStateHash& hash) const;
  // "key value" words a state dump shows beside the sprite's own line; empty for
  // sprites whose position says all a reader needs.
  virtual std::string DumpDetail() const { return {}; }

  // DoMove, then the children's Move (children created during the step wait for
  // the next one). Nothing happens while dead or while Moved is false.
  void Move(float delta);
  // Marks the sprite dead and queues it for the engine's sweep; again: nothing.
  void Dead();
  // Releases the sprite once: clears Alive and marks it dead; a second call does
  // nothing. Classes that own more release it first, then call this.
  virtual void Kill();
  bool IsDead() const { return FDead; }
  // Tells the collision search that this sprite's collision fields changed. Needed
  // only when code other than the sprite's own DoMove and DoCollision changes them
  // during the engine's move pass (everything else is seen by itself).
  void CollisionShapeChanged();

  TSprite* Parent() const { return FParent; }
  TSpriteEngine* Engine() const { return FEngine; }
  // Children in creation order.
  int Count() const { return static_cast<int>(FChildren.size()); }
  // Raises ESpriteError "Index of the list exceeds the range. (INDEX)".
  TSprite* Items(int index) const;
  // Children in draw order: ascending Z, creation order (or Z change order) for equal Z.
  const std::vector<TSprite*>& DrawList() const { return FDrawList; }

  // The image named ImageName in the engine's image list, nullptr when absent.
  // (Remembered per sprite while the engine draws, so a frame does not search the
  // list once per sprite.)
  TKitImage* Image() const;
  // Rectangle the sprite's picture covers, in world coordinates (used to cull).
  virtual TKitRect DrawBounds() const;
  // Whether DrawBounds, shifted by the world offset, meets the engine's visible area.
  // A sprite without a picture size is always in it.
  bool InVisibleArea() const;

  // --- fields ---
  std::string Name;
  // A new sprite starts at (200, 200); the game relies on that x for its catapult.
  float X = 200.0f;
  float Y = 200.0f;
  int Z = 0;  // change it through SetZ (a direct write is re-sorted at the next Draw)
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool Moved = true;         // moving enabled
  std::string ImageName;     // set through SetImageName
  int PatternIndex = 0;
  std::uint8_t BlendingEffect = 1;  // blend-effect number of the kit's table (1 normal)
  // Release-once guard: true at creation, cleared by Kill.
  bool Alive = true;

  bool CollideEnabled = false;
  int CollideMode = CollideCircle;
  TKitPoint CollidePos;      // circle centre
  float CollideRadius = 0.0f;
  TSpriteRect CollideRect;
  std::array<TKitPoint, 4> CollideQuadrangle{};
  std::vector<TKitPoint> CollidePolygon;

protected:
  // Draw helper for subclasses: the engine's canvas, nullptr when there is none.
  TKitCanvas* EngineCanvas() const;
  // Screen position of world point (x, y), by the engine's world offset.
  float ScreenX(float x) const;
  float ScreenY(float y) const;

private:
  friend class TSpriteEngine;
  void InsertIntoDrawList(TSprite* child);
  void RemoveFromDrawList(TSprite* child);
  void SortDrawListIfNeeded();
  void DrawChildren();
  void DestroyChildren();
  void CollectColliders(std::vector<TSprite*>& out);
  bool Overlaps(const TSprite& other) const;
  int FullCollision();
  int IndexedCollision();
  // Whether this sprite comes before other in tree order.
  bool TreeOrderBefore(const TSprite& other) const;

  TSprite* FParent = nullptr;
  TSpriteEngine* FEngine = nullptr;
  std::vector<TSprite*> FChildren;  // owned
  std::vector<TSprite*> FDrawList;  // the same sprites, sorted by Z
  bool FDead = false;
  bool FQueued = false;  // on the engine's dead list
  // Creation serials from the top-level ancestor down to this sprite: children are kept
  // in creation order, so comparing these compares places in tree order.
  std::vector<std::uint64_t> FOrderPath;
  int FCollisionSlot = -1;  // the sprite's item in the engine's collision grids
  bool FCollisionActs = true;  // CollisionActs() when placed: which grid holds the slot
  // Image() during the engine's Draw: valid while the engine's image epoch holds.
  mutable TKitImage* FCachedImage = nullptr;
  mutable unsigned FCachedEpoch = 0;
  mutable std::string FCachedName;
};

// Drawing modes of TSpriteEx (DrawMode):
//   0 plain: the pattern at its own size, top-left at (X, Y), or centred on (X, Y)
//     when DoCenter;
//   1 scaled by ScaleX/ScaleY and turned by Angle about the pattern's centre, which
//     lands on (X, Y);
//   2 scaled, not turned, top-left at (X, Y) (centred when DoCenter);
//   3 as 1, but (X, Y) is the top-left corner of the unscaled pattern;
//   4 scaled and turned about the pattern's top-left corner, which lands on (X, Y).
class TSpriteEx : public TSprite {
public:
  explicit TSpriteEx(TSprite* parent);

  void DoDraw() override;
  void Assign(const TSprite& source) override;
  TKitRect DrawBounds() const override;
  const char* ClassName() const override { return "TSpriteEx"; }
  void HashState(TKitStateHash& hash) const override;

  // --- virtual operations after TSprite's, in slot order ---
  virtual void SetRed(int value);    // clamped to 0..255
  virtual void SetGreen(int value);
  virtual void SetBlue(int value);
  virtual void SetAlpha(int value);
  virtual void SetDrawMode(int mode);  // above 4 (or below 0) becomes 0
  virtual void SetGroup(int group);
  virtual void SetSelected(bool selected);
  virtual void SetMouseRect(int left, int top, int right, int bottom);
  // Takes the target's position plus the offset; nullptr does nothing.
  virtual void Follow(const TSprite* target, float offsetX = 0.0f, float offsetY = 0.0f);
  // Mouse events, sent by TSpriteEngine's dispatch (see there); all empty here.
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void OnMouseMove();
  virtual void OnMouseDown();
  virtual void OnMouseUp();
  virtual void OnMouseClick();     // after OnMouseUp when the press began on this sprite
  virtual void OnMouseDblClick();
  virtual void OnMouseWheel(int delta);
  virtual void OnMouseDrag();      // after OnMouseMove while Clicked

  // Turns Angle towards the point (x, y) by at most speed byte-angle steps (256 a
  // full turn; 128 or more turns at once). Angle 0 faces +x, growing clockwise on
  // screen (y down). A point on the sprite's own position leaves Angle as it is.
  void TurnTowards(float x, float y, float speed);

  // The draw colour of the picture.
  TKitColor DrawColor() const;

  // --- fields ---
  bool MirrorX = false;
  bool MirrorY = false;
  bool DoCenter = false;
  int Red = 255;
  int Green = 255;
  int Blue = 255;
  int Alpha = 255;
  float Angle = 0.0f;  // radians
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
  int DrawMode = 0;
  int Group = 0;
  bool Selected = false;
  TSpriteRect MouseRect;      // world coordinates; holds no point by default
  bool MouseInside = false;   // the mouse is in MouseRect (set by the dispatch)
  bool Clicked = false;       // pressed on this sprite and not yet released
};

enum TAnimPlayMode : int {
  AnimForward = 0,
  AnimBackward = 1,
  AnimPingPong = 2,
};

// Plays the patterns AnimStart .. AnimStart + AnimCount - 1 of its image while
// DoAnimate is set. AnimPos is the position inside that range (0 .. AnimCount - 1,
// fractional), advanced by AnimSpeed patterns per move; PatternIndex follows it.
// Looped: forward wraps to the first pattern, backward to the last, ping-pong turns
// at both ends. Not looped: the animation stops on its last pattern (the range's end
// forward, its start backward and after a ping-pong's way back), DoAnimate goes off
// and AnimEnded is set.
class TAnimatedSprite : public TSpriteEx {
public:
  explicit TAnimatedSprite(TSprite* parent);

  void DoMove(float delta) override;
  void Assign(const TSprite& source) override;
  const char* ClassName() const override { return "TAnimatedSprite"; }
  void HashState(TKitStateHash& hash) const override;

  // When the animation (re)starts at its first pattern: SetAnim outside the current
  // range, and a looped animation starting over (after OnAnimEnd).
  virtual void OnAnimStart();
  // When a play-through ends: a looped animation wrapping round, or a non-looped one
  // stopping.
  virtual void OnAnimEnd();

  // Sets the image and the range. When PatternIndex lies inside the new range the
  // pattern and the position are kept; otherwise the animation restarts at its
  // first pattern (the last one for backward play). Clears AnimEnded. The form
  // without flags leaves MirrorX and DoAnimate as they are.
  void SetAnim(const std::string& imageName, int start, int count, float speed, bool looped,
               TAnimPlayMode playMode = AnimForward);
  void SetAnim(const std::string& imageName, int start, int count, float speed, bool looped, bool mirrorX,
               bool doAnimate, TAnimPlayMode playMode = AnimForward);

  int AnimStart = 0;
  int AnimCount = 0;
  float AnimSpeed = 0.0f;
  float AnimPos = 0.0f;
  bool AnimLooped = true;
  int AnimPlayMode = AnimForward;
  bool AnimEnded = false;
  bool DoAnimate = false;  // the animating switch

private:
  void StepAnimation(float delta);
  bool FReturning = false;  // ping-pong on its way back
};

// Fades its colour from FadeStart to FadeEnd. Each move adds FaderSpeed percent of
// the whole fade and applies the colour in between through SetRed .. SetAlpha; after
// the first fade the colour is applied on every move (so a tint set in between lasts
// one move). FadeFinished is set on the third move after the fade reached 100 %.
class TFaderSprite : public TAnimatedSprite {
public:
  explicit TFaderSprite(TSprite* parent);

  void DoMove(float delta) override;
  void Assign(const TSprite& source) override;
  const char* ClassName() const override { return "TFaderSprite"; }
  void HashState(TKitStateHash& hash) const override;

  // speed: percent of the fade per move, clamped to 0..100.
  void Fade(TKitColor from, TKitColor to, float speed);
  void FadeIn(int red, int green, int blue, float speed);   // alpha 0 -> 255
  void FadeOut(int red, int green, int blue, float speed);  // alpha 255 -> 0

  TKitColor FadeStart = KitWhite;
  TKitColor FadeEnd = KitWhite;
  float FaderSpeed = 0.1f;
  float FaderPos = 0.0f;       // percent done, 0..100
  bool FadeActive = false;     // a fade has been started
  bool FadeFinished = false;
  int FaderFinishTicks = 0;    // moves since the fade reached 100 %

private:
  void StepFade(float delta);
};

// Travels along Path: from Path[PathIndex] towards the next point, PathProgress
// (0..1) of the way, advanced by PathSpeed per move. Arriving at the last point it
// stops there (PathIndex = last index), or, when PathLooped, goes on to the first.
// A PathIndex beyond the path (set by a caller) stops it too.
class TPathSprite : public TFaderSprite {
public:
  explicit TPathSprite(TSprite* parent);

  void DoMove(float delta) override;
  void Assign(const TSprite& source) override;
  const char* ClassName() const override { return "TPathSprite"; }
  void HashState(TKitStateHash& hash) const override;

  void AddPathPoint(float x, float y);
  // No points, PathIndex 0, PathProgress 0.
  void ClearPath();
  // The point it is heading for; nullptr when it has arrived or has no path.
  const TKitPoint* NextPathPoint() const;

  std::vector<TKitPoint> Path;
  int PathIndex = 0;
  float PathProgress = 0.0f;
  float PathSpeed = 0.01f;
  bool PathLooped = false;
  bool PathMoving = true;  // the path step runs

private:
  void StepPath(float delta);
};

// The root of the sprite tree. Also dispatches the mouse to its top-level sprites.
//
// Mouse dispatch: a top-level TSpriteEx is under the mouse when its MouseRect,
// shifted by the world offset, holds (MouseX, MouseY). Every dispatch first updates
// the hover state of each live top-level sprite:
//   - the mouse came in: MouseInside := true, OnMouseEnter;
//   - the mouse went out: OnMouseLeave (Clicked still tells whether a press was
//     abandoned), then MouseInside := false and Clicked := false. So an abandoned
//     press never ends in OnMouseClick: released outside it reaches no one, released
//     after coming back in it gives OnMouseUp alone.
// Then:
//   DispatchMouseMove: OnMouseMove for each sprite under the mouse, then OnMouseDrag
//     if it is Clicked;
//   DispatchMouseDown: Clicked := true, OnMouseDown for each sprite under the mouse;
//   DispatchMouseUp: OnMouseUp for each sprite under the mouse, then, if it was
//     Clicked, Clicked := false and OnMouseClick. A release outside reaches no one;
//   DispatchMouseDblClick, DispatchMouseWheel(delta): to each sprite under the mouse.
// Sprites are visited in draw order; dead sprites get no events. Sprites created by
// a handler take part from the next dispatch.
// How Collision() finds the sprites to test: through a grid of the sprites' collision
// bounds (the default), or by testing every sprite of the tree.
enum class TCollisionSearch { Grid, AllSprites };

class TSpriteEngine : public TSprite {
public:
  TSpriteEngine();
  ~TSpriteEngine() override;

  void Draw() override;  // children only, culled to the visible area
  const char* ClassName() const override { return "TSpriteEngine"; }

  // Frees every sprite queued by Dead() (their children with them). Asked for from
  // inside the engine's move, draw, collision or mouse pass it does nothing (that
  // pass holds sprite pointers); the next call sweeps.
  void Dead();
  // First top-level sprite of exactly that name (in creation order), else nullptr.
  // During the move pass the answers are remembered until a top-level sprite comes,
  // goes or is renamed through SetName (many sprites ask for the same few names each
  // tick); a name written into Name directly during the pass may not be seen.
  TSprite* FindSprite(std::string_view name) const;
  // Sprites in the tree below the engine.
  int SpriteCount() const { return FSpriteCount; }
  int DeadCount() const { return static_cast<int>(FDeadList.size()); }

  // Whether the sprite's mouse rectangle holds the mouse.
  bool MouseOver(const TSpriteEx& sprite) const;
  void DispatchMouseMove();
  void DispatchMouseDown();
  void DispatchMouseUp();
  void DispatchMouseDblClick();
  void DispatchMouseWheel(int delta);

  TCollisionSearch CollisionSearch() const { return FCollisionSearch; }
  void SetCollisionSearch(TCollisionSearch search) { FCollisionSearch = search; }

  TKitImages* Images = nullptr;  // not owned
  TKitCanvas* Canvas = nullptr;  // not owned
  int VisibleWidth = 800;
  int VisibleHeight = 600;
  float WorldX = 0.0f;
  float WorldY = 0.0f;
  // Mouse position in virtual-screen pixels, written by the game engine.
  int MouseX = 0;
  int MouseY = 0;

private:
  friend class TSprite;
  void Queue(TSprite* sprite);
  void Forget(TSprite* sprite);
  // Live top-level mouse sprites in draw order, after the hover update.
  std::vector<TSpriteEx*> HoverTargets();

  // Starts a draw pass: a changed image list moves the epoch on, which drops every
  // image remembered by a sprite.
  void CheckImageList();

  TSprite* ScanForName(std::string_view name) const;
  void ForgetFoundNames() { FFoundNames.clear(); }

  std::vector<TSprite*> FDeadList;
  int FSpriteCount = 0;
  // FindSprite's answers during the move pass (nullptr: no sprite of that name).
  static constexpr std::size_t MaxFoundNames = 32;
  mutable std::vector<std::pair<std::string, TSprite*>> FFoundNames;
  bool FDrawing = false;
  unsigned FImageEpoch = 1;
  const TKitImages* FSeenImages = nullptr;
  std::vector<std::pair<const TKitImage*, std::string>> FSeenImageList;
  int FBusyDepth = 0;  // the sweep waits while a pass over sprite pointers runs

  // Collision search: the grids hold every live sprite that takes part in collisions,
  // at the bounds of its shape. During the move pass a sprite's place is brought up to
  // date after its DoMove and around its collision calls; outside it, before a search.
  void PlaceCollider(TSprite& sprite);
  void DropCollider(TSprite& sprite);
  // The bounds the sprite was last placed at (it must hold a slot).
  const kitcollision::TBounds& ColliderBounds(const TSprite& sprite) const;
  void PlaceAllColliders(TSprite& below);
  // Sprites made during the move pass take their place at the next search (their
  // fields are set after the constructor).
  void PlaceNewColliders();
  std::vector<TSprite*> FNewSprites;
  // About two level objects wide: a search looks at a few cells.
  static constexpr double CollisionCellSize = 128.0;
  TCollisionSearch FCollisionSearch = TCollisionSearch::Grid;
  // Sprites whose handlers act and those whose handlers are inert, apart: an inert
  // sprite searches the first grid only, since no other inert sprite could act on it.
  kitcollision::TBoundsGrid FActingGrid{CollisionCellSize};
  kitcollision::TBoundsGrid FInertGrid{CollisionCellSize};
  std::vector<TSprite*> FSlotSprites;
  std::vector<int> FFreeSlots;
  std::uint64_t FLastSerial = 0;
  bool FInMovePass = false;
  std::vector<int> FFoundSlots;  // scratch of one search
  // Candidate lists of the searches under way, by nesting depth (a deque: a deeper
  // search adding its list leaves the outer lists where they are).
  std::deque<std::vector<TSprite*>> FCandidateLists;
  std::size_t FCollisionDepth = 0;
};
