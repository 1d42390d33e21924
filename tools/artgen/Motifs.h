#pragma once

#include "Paint.h"

namespace artgen {

/// Small pictures shared by several sprite families (ball icons reappear on quest icons, and so on).

/// The picture of ball kind 1001..1006 centred on (cx, cy); r is the radius of the ball itself.
void DrawBallKind(cairo_t* cr, int kind, double cx, double cy, double r);
/// A brick of the given colour; w x h at (x, y).
void DrawMiniBrick(cairo_t* cr, double x, double y, double w, double h, Rgb base);
/// A cut emerald centred on (cx, cy), `size` wide.
void DrawEmerald(cairo_t* cr, double cx, double cy, double size);
/// A gold coin centred on (cx, cy).
void DrawCoinFace(cairo_t* cr, double cx, double cy, double r);
/// A four-tip sparkle.
void DrawSparkle(cairo_t* cr, double cx, double cy, double size, double alpha = 1.0);

}  // namespace artgen
