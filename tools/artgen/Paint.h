#pragma once

#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace artgen {

/// A colour with channels in 0..1.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

using Points = std::vector<std::pair<double, double>>;

/// 0xRRGGBB to a colour.
Rgb Hex(uint32_t rgb);
/// Linear blend, t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighten(Rgb c, double t);
Rgb Darken(Rgb c, double t);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

/// Path helpers: each starts a new sub-path and leaves it for the caller to fill or stroke.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void Polygon(cairo_t* cr, const Points& points);
/// A star with `points` tips; rotation in radians, 0 puts the first tip straight up.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
/// A plus sign centred on (cx, cy): arms `arm` from the centre, `half` of the bar's width to each side.
void Plus(cairo_t* cr, double cx, double cy, double half, double arm);
/// A heart whose bounding box is centred on (cx, cy) with the given width.
void Heart(cairo_t* cr, double cx, double cy, double width);

/// Fill the current path with a vertical gradient from `top` at y0 to `bottom` at y1, keeping the path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
/// Fill the current path with a radial gradient, keeping the path.
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer,
                double innerAlpha = 1.0, double outerAlpha = 1.0);
/// Fill the current path with a three-stop radial shading (light, base, dark) lit from (lx, ly), keeping the
/// path.
void FillShaded(cairo_t* cr, double lx, double ly, double radius, Rgb base);
/// Stroke the current path with a solid colour, keeping the path.
void StrokeKeep(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

/// A soft radial spot of light fading to transparent, for glows and particles.
void SoftSpot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double coreAlpha = 1.0);
/// A shaded sphere with a specular highlight and a dark rim, the look shared by every ball.
void GlossySphere(cairo_t* cr, double cx, double cy, double radius, Rgb base);
/// The glassy highlight on the upper part of a rounded block.
void GlossBand(cairo_t* cr, double x, double y, double w, double h, double radius, double strength = 0.55);
/// A rounded block with bevel, rim and gloss: bricks, buttons and badges share it.
void GlossyBlock(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base);
/// A soft drop shadow under a rounded rectangle.
void DropShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha = 0.35);

}  // namespace artgen
