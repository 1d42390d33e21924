/*
 * Drawing toolkit on cairo in three layers: colour arithmetic, path builders, and painters that
 * fill or stroke. The path builders only append a sub-path, so a caller can combine several before
 * painting. The basic fills and StrokeKeep leave the path in place, which lets one outline be
 * filled and then stroked. The composite painters (spheres, blocks, bands, spots, shadows) begin
 * with cairo_new_path, dropping whatever path the caller had, and end with an empty one. State
 * passes between calls through the cairo_t: its current path, source and line width.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

// Takes ownership of the pattern: cairo_set_source holds its own reference, so dropping the
// caller's here is fine, but p must not be used afterwards. The pattern stays behind as the
// current source.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Bits above the low 24 are ignored. 0xFF8000 gives r = 1, g = 128/255 (about 0.5) and b = 0.
Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// t is not limited here, so values outside 0..1 extrapolate past a or b; channels are clamped only
// when a colour reaches cairo.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighten(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}

Rgb Darken(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limiting the radius to half of each side keeps the corner arcs from overlapping: a 100 x 20
    // box with radius 30 gets radius 10 and becomes a pill.
    double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to the caller's last point.
    // The straight sides come from cairo_arc itself, which draws a line from the current point to
    // where each arc starts.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * PI);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const Points& points) {
    cairo_new_sub_path(cr);
    // After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a
    // move.
    for (const auto& [x, y] : points) {
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    Points pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at equal angles: 5 points give 10 vertices 36 degrees apart.
        // The -PI / 2 turns the first one upwards, since y grows downwards.
        double a = rotation - PI / 2 + i * PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    Polygon(cr, pts);
}

void Plus(cairo_t* cr, double cx, double cy, double half, double arm) {
    Polygon(cr, {{cx - half, cy - arm},
                 {cx + half, cy - arm},
                 {cx + half, cy - half},
                 {cx + arm, cy - half},
                 {cx + arm, cy + half},
                 {cx + half, cy + half},
                 {cx + half, cy + arm},
                 {cx - half, cy + arm},
                 {cx - half, cy + half},
                 {cx - arm, cy + half},
                 {cx - arm, cy - half},
                 {cx - half, cy - half}});
}

void Heart(cairo_t* cr, double cx, double cy, double width) {
    double s = width / 2;
    // Base line for the lobes. With width 100, s is 50, top is cy - 27.5, the notch between the
    // lobes lies at cy - 25 and the lower tip at cy + 47.5. The last two curves mirror the first
    // two, so a change to one side needs the same change on the other.
    double top = cy - s * 0.55;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.0, cy + s * 0.15, cx - s * 1.0,
                   top + s * 0.25);
    cairo_curve_to(cr, cx - s * 1.0, top - s * 0.45, cx - s * 0.15, top - s * 0.5, cx, top + s * 0.05);
    cairo_curve_to(cr, cx + s * 0.15, top - s * 0.5, cx + s * 1.0, top - s * 0.45, cx + s * 1.0,
                   top + s * 0.25);
    cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top, alpha);
    AddStop(p, 1, bottom, alpha);
    FillWith(cr, p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer, double innerAlpha,
                double outerAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(p, 0, inner, innerAlpha);
    AddStop(p, 1, outer, outerAlpha);
    FillWith(cr, p);
}

void FillShaded(cairo_t* cr, double lx, double ly, double radius, Rgb base) {
    // The gradient is centred on the light, not on the shape. Parts of the path farther than
    // radius from it keep the last, darkest stop, because cairo gradients pad by default.
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
    AddStop(p, 0, Lighten(base, 0.4), 1);
    AddStop(p, 0.45, base, 1);
    AddStop(p, 1, Darken(base, 0.4), 1);
    FillWith(cr, p);
}

void StrokeKeep(cairo_t* cr, Rgb c, double width, double alpha) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void SoftSpot(cairo_t* cr, double cx, double cy, double radius, Rgb c, double coreAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    // A smooth falloff with no visible edge: additive light must fade to exactly nothing.
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // The power curve falls faster than a straight ramp: halfway out the alpha is about 0.22
        // of coreAlpha, and at the rim it is exactly 0.
        double a = coreAlpha * std::pow(1 - t, 2.2);
        AddStop(p, t, c, a);
    }
    cairo_new_path(cr);
    Circle(cr, cx, cy, radius);
    FillWith(cr, p);
    cairo_new_path(cr);
}

void GlossySphere(cairo_t* cr, double cx, double cy, double radius, Rgb base) {
    cairo_new_path(cr);
    Circle(cr, cx, cy, radius);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.05, cx, cy, radius);
    AddStop(body, 0, Lighten(base, 0.55), 1);
    AddStop(body, 0.55, base, 1);
    AddStop(body, 1, Darken(base, 0.45), 1);
    FillWith(cr, body);
    // Half of the stroke falls outside the radius: at radius 50 it is 3 wide and reaches 51.5, so
    // a sprite needs that much room around its ball.
    StrokeKeep(cr, Darken(base, 0.6), std::max(1.0, radius * 0.06), 0.8);
    cairo_new_path(cr);

    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.3, cy - radius * 0.45);
    cairo_scale(cr, 1.0, 0.62);
    Circle(cr, 0, 0, radius * 0.5);
    // Restoring before the fill keeps the flattened ellipse, as path points are already
    // transformed, while the shine gradient is laid out in unscaled coordinates. The ellipse spans
    // cy - 0.76 to cy - 0.14 radii, just within the gradient's 0.8 to 0.1.
    cairo_restore(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, cy - radius * 0.8, 0, cy - radius * 0.1);
    AddStop(shine, 0, {1, 1, 1}, 0.85);
    AddStop(shine, 1, {1, 1, 1}, 0.0);
    FillWith(cr, shine);
    cairo_new_path(cr);
}

void GlossBand(cairo_t* cr, double x, double y, double w, double h, double radius, double strength) {
    double inset = std::max(2.0, h * 0.06);
    double bandH = h * 0.45;
    cairo_new_path(cr);
    // Taking the inset off the radius too keeps the band's corners concentric with the block's;
    // the lower limit of 0 covers blocks with small radii.
    RoundedRect(cr, x + inset, y + inset, w - 2 * inset, bandH, std::max(0.0, radius - inset));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + inset, 0, y + inset + bandH);
    AddStop(p, 0, {1, 1, 1}, strength);
    AddStop(p, 1, {1, 1, 1}, 0.04);
    FillWith(cr, p);
    cairo_new_path(cr);
}

void GlossyBlock(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, radius);
    FillVertical(cr, y, y + h, Lighten(base, 0.25), Darken(base, 0.3));
    StrokeKeep(cr, Darken(base, 0.55), 2.0);
    cairo_new_path(cr);
    // Bevel: a lighter inner rim on top and a darker one at the bottom give the block its depth.
    double b = std::max(3.0, h * 0.08);
    RoundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, std::max(0.0, radius - b));
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(rim, 0, Lighten(base, 0.6), 0.9);
    // Zero alpha halfway down makes the light upper rim and the dark lower rim fade out along the
    // sides instead of meeting.
    AddStop(rim, 0.5, base, 0.0);
    AddStop(rim, 1, Darken(base, 0.5), 0.6);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    GlossBand(cr, x, y, w, h, radius);
}

void DropShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    // Three translucent layers, largest first, imitate a blur: layer 3 reaches 3 beyond each side
    // and 7.5 below the box, layer 1 only 1 and 2.5. Where all three overlap, the default alpha of
    // 0.35 builds up to about 0.31. Call this before drawing the object, or the shadow covers it.
    for (int i = 3; i >= 1; --i) {
        cairo_new_path(cr);
        RoundedRect(cr, x - i, y + 1.5 * i, w + 2 * i, h + i, radius + i);
        SetColor(cr, {0, 0, 0}, alpha / 3);
        cairo_fill(cr);
    }
}

}  // namespace artgen
