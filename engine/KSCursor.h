#pragma once
// The game cursor: draws the mouse pointer's picture and a fading hint text inside the
// game picture, and moves or confines the system pointer.
#include <string>

#include "kit/KitTypes.h"

class TKSCursor {
 public:
  TKSCursor();

  // Once per frame: copies the mouse position, draws the cursor and the hint.
  void Update(float delta = 1.0f);
  TKitPoint GetPosition() const { return TKitPoint{X, Y}; }
  void SetPressed(bool pressed);
  // Moves the system pointer to the virtual-screen point (x, y).
  void PlaceAt(float x, float y);
  // Keeps the system pointer inside rect (window pixels): one side a call.
  void ClipTo(const TKitRect& rect);

  // The window point PlaceAt moves the pointer to: the virtual point scaled onto the panel.
  static TKitPoint PanelPoint(float x, float y, const TKitRect& panel, int deviceWidth, int deviceHeight);
  // The pointer moves ClipTo makes from pointer position (px, py); each starts from that
  // position. Returns how many of moves[] were filled (0..4).
  static int ClipMoves(int px, int py, const TKitRect& rect, TKitPoint (&moves)[4]);
  // Where the hint goes for text of size (w, h) on a screen of (screenW, screenH).
  static TKitPoint HintPlace(float x, float y, float w, float h, int screenW, int screenH, bool customCursors,
                             int imageWidth);

  int HintAlpha = 0;
  int ImageHeight = 0;
  int ImageWidth = 0;
  std::string ImageName = "cursor_up.engine";
  bool Pressed = false;
  float X = 0.0f;
  float Y = 0.0f;
  bool DrawCursor = true;
  bool HintVisible = false;
  std::string Hint;

 private:
  void DrawHint();
};
