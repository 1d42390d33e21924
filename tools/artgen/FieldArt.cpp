/*
 * Paints the sprites of the playing field, such as walls, laser pieces, effects, bars and the
 * background tile, and registers them through AddFieldArt. Each drawing function gets a cairo
 * context and a size and layers its shapes from back to front, so later calls cover earlier ones.
 * Stretchable pieces go through AddSliced with four border widths, the others through Add. Where a
 * gradient pattern is built by hand, it is created, set as the source, used and then released.
 * Sample numbers below take w and h to be the registered size.
 */
#include "Paint.h"
#include "SpriteCatalog.h"

#include <tuple>
#include <utility>

namespace artgen {

namespace {

const Rgb WHITE = {1, 1, 1};

void DrawShard(cairo_t* cr, double w, double h) {
    Rgb mint = Hex(0x8dffb0);
    double cx = w / 2;
    double cy = h / 2;
    // At 24x24 the diamond has its corners at (12, 1), (20, 12), (12, 23) and (4, 12), so it is
    // taller than it is wide.
    Polygon(cr, {{cx, 1}, {w - 4, cy}, {cx, h - 1}, {4, cy}});
    FillVertical(cr, 1, h - 1, Lighten(mint, 0.6), Darken(mint, 0.25));
    StrokeKeep(cr, Darken(mint, 0.55), 1.0);
    cairo_new_path(cr);
    // Only the upper half of the diamond gets the white veil, which gives a hard crease along the
    // middle.
    Polygon(cr, {{cx, 1}, {w - 4, cy}, {cx, cy}, {4, cy}});
    SetColor(cr, WHITE, 0.35);
    cairo_fill(cr);
}

void DrawExplosion(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    double r = w / 2 - 1;
    Circle(cr, cx, cy, r);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // Opacity dips to 0.75 at 45% of the radius and peaks at 0.95 at 80%, about 50 of 63 px, so a
    // hot ring shows near the rim. It must end at 0, or the circle would have a visible hard edge.
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1.0, 0.75, 0.25, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1.0, 0.5, 0.1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.9, 1.0, 0.4, 0.05, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1.0, 0.3, 0.0, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up only the one
    // obtained at creation.
    cairo_pattern_destroy(p);
}

void DrawClickRing(cairo_t* cr, double w, double h) {
    // The widest stroke is 14 px and reaches 7 px beyond the radius. At w = 128 that is 56 + 7 =
    // 63, just inside the canvas.
    double r = w / 2 - 8;
    // Layered strokes give the ring a soft glow on both sides of its bright line.
    for (auto [width, alpha] :
         {std::pair{14.0, 0.15}, std::pair{9.0, 0.3}, std::pair{5.0, 0.75}, std::pair{2.5, 1.0}}) {
        // The path is rebuilt for each layer, going from wide and faint to narrow and opaque. In
        // the reverse order the faint strokes would lie over the bright line.
        Circle(cr, w / 2, h / 2, r);
        StrokeKeep(cr, WHITE, width, alpha);
        cairo_new_path(cr);
    }
}

void DrawWall(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.2, 0.24, 0.32);
    cairo_pattern_add_color_stop_rgb(p, 0.18, 0.62, 0.68, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.42, 0.48, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.8, 0.3, 0.35, 0.46);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.14, 0.16, 0.22);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Rim lines only: the field stretches this strip along each wall, so nothing in it may
    // have a shape that stretching would smear.
    cairo_rectangle(cr, 0, 3, w, 1.5);
    SetColor(cr, WHITE, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 4, w, 1);
    SetColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
}

void DrawLaserHead(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    // Layers from back to front at w = 48: a glow of radius 24, a metal disc of 16.3, a dark
    // socket of 9.6, an inner glow of 8.6 and a white core of 3.8.
    SoftSpot(cr, cx, cy, w / 2, WHITE, 0.5);
    Circle(cr, cx, cy, w * 0.34);
    FillRadial(cr, cx - 3, cy - 3, w * 0.36, {0.95, 0.95, 0.95}, {0.55, 0.55, 0.55});
    StrokeKeep(cr, {0.3, 0.3, 0.3}, 2.0);
    cairo_new_path(cr);
    Circle(cr, cx, cy, w * 0.2);
    SetColor(cr, {0.35, 0.35, 0.35});
    cairo_fill(cr);
    SoftSpot(cr, cx, cy, w * 0.18, WHITE, 1.0);
    Circle(cr, cx, cy, w * 0.08);
    SetColor(cr, WHITE);
    cairo_fill(cr);
}

void DrawLaserLine(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // The gradient runs across the width only, so each row of pixels is the same and the line can
    // be lengthened along y without a visible change. Both sides fade to transparent.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawLaserTail(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    SoftSpot(cr, cx, cy, w / 2, WHITE, 0.9);
    // The inner radius is only 6% of the width, 1.9 px against an outer 15, which makes four
    // needle-thin rays.
    Star(cr, cx, cy, w / 2 - 1, w * 0.06, 4);
    SetColor(cr, WHITE, 0.9);
    cairo_fill(cr);
}

void DrawBossFrame(cairo_t* cr, double w, double h) {
    Rgb rim = Hex(0xb04cff);
    for (auto [inset, width, alpha] : {std::tuple{6.0, 10.0, 0.2}, std::tuple{6.0, 5.0, 0.5}}) {
        // Inset plus corner radius is 28 for the glow (6 + 22), the gold line (8 + 20) and the
        // dark line (12 + 16). That equals the border given to AddSliced, so the curves stay
        // inside the corner pieces. Change these numbers together.
        RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 22);
        StrokeKeep(cr, rim, width, alpha);
        cairo_new_path(cr);
    }
    RoundedRect(cr, 8, 8, w - 16, h - 16, 20);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.85, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.3, 0.05);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    RoundedRect(cr, 12, 12, w - 24, h - 24, 16);
    StrokeKeep(cr, {0.1, 0.05, 0.15}, 2, 0.8);
    cairo_new_path(cr);
    // Corner studs reach 10 + 7 = 17 px in from the edge, also within the 28 px corners.
    for (auto [x, y] : {std::pair{10.0, 10.0}, std::pair{w - 10, 10.0}, std::pair{10.0, h - 10},
                        std::pair{w - 10, h - 10}}) {
        Star(cr, x, y, 7, 3, 4);
        SetColor(cr, Hex(0xffe38a));
        cairo_fill(cr);
    }
}

// A trough ignores base and gets fixed dark colours, darkest at the top so that it looks sunken,
// and returns before the gloss. The radius is half the inner height, 11 of 22 px at h = 24, so
// both ends are full half circles.
void DrawBar(cairo_t* cr, double w, double h, Rgb base, bool trough) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    if (trough) {
        FillVertical(cr, 1, h - 1, Hex(0x070a12), Hex(0x1d2438));
        StrokeKeep(cr, Hex(0x3a4666), 1.5);
        cairo_new_path(cr);
        return;
    }
    FillVertical(cr, 1, h - 1, Lighten(base, 0.35), Darken(base, 0.3));
    StrokeKeep(cr, Darken(base, 0.55), 1.5);
    cairo_new_path(cr);
    GlossBand(cr, 1, 1, w - 2, h - 2, h / 2 - 1, 0.6);
}

void DrawLife(cairo_t* cr, double w, double h) {
    Rgb red = Hex(0xff3b5c);
    // The heart is 4 px narrower than the canvas to leave room for the outline.
    Heart(cr, w / 2, h / 2 + 1, w - 4);
    FillShaded(cr, w * 0.38, h * 0.35, w * 0.75, red);
    StrokeKeep(cr, Darken(red, 0.6), 1.5);
    cairo_new_path(cr);
    Circle(cr, w * 0.33, h * 0.36, w * 0.1);
    SetColor(cr, WHITE, 0.8);
    cairo_fill(cr);
}

void DrawFieldBack(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0x0d1322));
    cairo_fill(cr);
    // A faint grid of 32 px cells; lines sit on the first pixel row and column so tiles join seamlessly.
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 4; ++i) {
        // At w = 128 this gives 0.5, 32.5, 64.5 and 96.5. The half pixel centres a 1 px line on a
        // pixel instead of smearing it over two. The same value serves both axes, so the tile has
        // to be square.
        double p = i * w / 4 + 0.5;
        cairo_move_to(cr, p, 0);
        cairo_line_to(cr, p, h);
        cairo_move_to(cr, 0, p);
        cairo_line_to(cr, w, p);
    }
    SetColor(cr, Hex(0x1e2a46), 1.0);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // One pixel exactly where two grid lines cross, filled after the lines so that it
            // brightens the crossing.
            cairo_rectangle(cr, i * w / 4, j * h / 4, 1, 1);
        }
    }
    SetColor(cr, Hex(0x33446e));
    cairo_fill(cr);
}

}  // namespace

void AddFieldArt(SpriteCatalog& catalog) {
    catalog.Add("Shard", 24, 24, DrawShard);
    catalog.Add("Glow", 128, 128,
                [](cairo_t* cr, double w, double h) { SoftSpot(cr, w / 2, h / 2, w / 2, WHITE); });
    catalog.Add("Spark", 32, 32, [](cairo_t* cr, double w, double h) {
        SoftSpot(cr, w / 2, h / 2, w / 2, WHITE, 0.9);
        // A small second spot, 6.4 px against 16, gives the spark a bright core.
        SoftSpot(cr, w / 2, h / 2, w / 5, WHITE, 1.0);
    });
    catalog.Add("Explosion", 128, 128, DrawExplosion);
    catalog.Add("ClickRing", 128, 128, DrawClickRing);
    catalog.Add("Wall", 64, 32, DrawWall);
    catalog.Add("LaserHead", 48, 48, DrawLaserHead);
    catalog.Add("LaserLine", 8, 64, DrawLaserLine);
    catalog.Add("LaserTail", 32, 32, DrawLaserTail);
    catalog.AddSliced("BossFrame", 96, 96, {28, 28, 28, 28}, DrawBossFrame);
    catalog.AddSliced("BarBack", 64, 24, {11, 11, 11, 11},
                      [](cairo_t* cr, double w, double h) { DrawBar(cr, w, h, {}, true); });
    catalog.AddSliced("BarFill", 64, 24, {11, 11, 11, 11},
                      [](cairo_t* cr, double w, double h) { DrawBar(cr, w, h, Hex(0xff3a3a), false); });
    catalog.Add("Life", 32, 32, DrawLife);
    catalog.Add("FieldBack", 128, 128, DrawFieldBack);
}

}  // namespace artgen
