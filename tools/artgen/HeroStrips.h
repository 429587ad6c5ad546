// What the animation strips share: laying cells out, blending poses between key
// frames, and the cell geometry the game's collision shapes are fitted to.
#pragma once

#include "Figures.h"

#include <cmath>
#include <utility>
#include <vector>

namespace strips {

// Draws each cell of a strip with its own origin.
template <typename TCell>
void Strip(cairo_t* cr, int columns, int count, double cw, double ch, TCell cell) {
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, (i % columns) * cw, (i / columns) * ch, cw, ch);
    cairo_clip(cr);
    cairo_translate(cr, (i % columns) * cw, (i / columns) * ch);
    cell(i);
    cairo_restore(cr);
  }
}

// Columns of a strip of count cells: rows of at most eight.
inline int Columns(int count) { return count <= 8 ? count : (count % 6 == 0 && count <= 18 ? 6 : 8); }
inline int Rows(int count) { return (count + Columns(count) - 1) / Columns(count); }

// Cells of both animation sets are 180 high: the game puts the body's bottom (the
// feet) 80 px below the sprite's centre, and a hero standing on a top has his
// centre 90 - 10 above it, so the feet sit 10 px above the cell's bottom.
inline constexpr int CellHeight = 180;
inline constexpr double Ground = CellHeight - 10;

inline double Ease(double t) {
  t = std::fmin(std::fmax(t, 0.0), 1.0);
  return t * t * (3 - 2 * t);
}

inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }

inline figure::TPt Lerp(figure::TPt a, figure::TPt b, double t) { return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t)}; }

inline figure::TPose Blend(const figure::TPose& a, const figure::TPose& b, double t) {
  figure::TPose p = t < 0.5 ? a : b;
  p.Hip = Lerp(a.Hip, b.Hip, t);
  p.Turn = Lerp(a.Turn, b.Turn, t);
  p.Lean = Lerp(a.Lean, b.Lean, t);
  p.HeadTilt = Lerp(a.HeadTilt, b.HeadTilt, t);
  p.FrontThigh = Lerp(a.FrontThigh, b.FrontThigh, t);
  p.FrontShin = Lerp(a.FrontShin, b.FrontShin, t);
  p.BackThigh = Lerp(a.BackThigh, b.BackThigh, t);
  p.BackShin = Lerp(a.BackShin, b.BackShin, t);
  p.FrontFoot = Lerp(a.FrontFoot, b.FrontFoot, t);
  p.BackFoot = Lerp(a.BackFoot, b.BackFoot, t);
  p.FrontUpperArm = Lerp(a.FrontUpperArm, b.FrontUpperArm, t);
  p.FrontForearm = Lerp(a.FrontForearm, b.FrontForearm, t);
  p.BackUpperArm = Lerp(a.BackUpperArm, b.BackUpperArm, t);
  p.BackForearm = Lerp(a.BackForearm, b.BackForearm, t);
  p.CloakFlutter = Lerp(a.CloakFlutter, b.CloakFlutter, t);
  p.SwordAngle = Lerp(a.SwordAngle, b.SwordAngle, t);
  p.Smear = Lerp(a.Smear, b.Smear, t);
  return p;
}

inline figure::THorsePose Blend(const figure::THorsePose& a, const figure::THorsePose& b, double t) {
  figure::THorsePose p = t < 0.5 ? a : b;
  p.Centre = Lerp(a.Centre, b.Centre, t);
  p.Pitch = Lerp(a.Pitch, b.Pitch, t);
  p.Neck = Lerp(a.Neck, b.Neck, t);
  p.Tail = Lerp(a.Tail, b.Tail, t);
  for (int leg = 0; leg < 4; ++leg) {
    p.Upper[leg] = Lerp(a.Upper[leg], b.Upper[leg], t);
    p.Lower[leg] = Lerp(a.Lower[leg], b.Lower[leg], t);
  }
  return p;
}

// The pose at time t (0..1) through key poses at rising times, eased between them.
template <typename TKey>
TKey Keyed(const std::vector<std::pair<double, TKey>>& keys, double t) {
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first)
      return Blend(keys[i - 1].second, keys[i].second,
                   Ease((t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first)));
  return keys.back().second;
}

// Frame i of count as a time 0..1 including both ends (for strips played once).
inline double Once(int i, int count) { return count > 1 ? double(i) / (count - 1) : 0; }
// Frame i of count as a phase 0..1 of a loop (the last frame leads back to the first).
inline double Loop(int i, int count) { return double(i) / count; }

}  // namespace strips
