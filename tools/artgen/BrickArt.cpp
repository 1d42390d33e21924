/*
 * Paints the brick faces and a small germ sign with cairo vector calls and hands them to the
 * sprite catalog. AddBrickArt is the way in: it pairs a sprite name and pixel size with a drawing
 * function that takes a cairo context, a width and a height and paints back to front. The steps
 * share that context, with its current path, source colour, line settings and clip, so the order
 * of calls matters. Sample numbers in the comments below take w and h to be the registered size.
 */
#include "Paint.h"
#include "SpriteCatalog.h"

#include <array>
#include <cmath>

namespace artgen {

namespace {

constexpr int BRICK_W = 128;
constexpr int BRICK_H = 64;
// Margin between the canvas edge and the block: on a 128x64 canvas the block spans 3..125 by
// 3..61, which leaves room for its outline.
constexpr double INSET = 3;
constexpr double RADIUS = 12;

// The gradient centre sits 1.2 px up and left of the rivet's own centre, so the light seems to
// come from the top left. The path is dropped at the end so the next shape starts from an empty
// one.
void Rivet(cairo_t* cr, double x, double y, Rgb base) {
    Circle(cr, x, y, 4.2);
    FillRadial(cr, x - 1.2, y - 1.2, 4.5, Lighten(base, 0.7), Darken(base, 0.35));
    StrokeKeep(cr, Darken(base, 0.6), 1.0, 0.8);
    cairo_new_path(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double size, double alpha) {
    Star(cr, x, y, size, size * 0.18, 4);
    SetColor(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
    SoftSpot(cr, x, y, size * 0.6, {1, 1, 1}, alpha * 0.8);
}

void DrawIron(cairo_t* cr, double w, double h) {
    Rgb steel = Hex(0x6286b6);
    GlossyBlock(cr, INSET, INSET, w - 2 * INSET, h - 2 * INSET, RADIUS, steel);
    // Brushed-metal streaks kept to the rim so the health number stays readable.
    for (int i = 0; i < 2; ++i) {
        // At h = 64 the streaks lie at y = 50 and 54. They run from x = 18 to 110, just clear of
        // the rivets, whose 4.2 px radius around x = 13 ends at 17.2.
        double y = h - 14 + i * 4;
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, w - 18, y);
        SetColor(cr, Darken(steel, 0.4), 0.25);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    double rx = 13;
    double ry = 13;
    Rivet(cr, rx, ry, steel);
    Rivet(cr, w - rx, ry, steel);
    Rivet(cr, rx, h - ry, steel);
    Rivet(cr, w - rx, h - ry, steel);
}

void DrawGold(cairo_t* cr, double w, double h) {
    Rgb gold = Hex(0xf4b820);
    GlossyBlock(cr, INSET, INSET, w - 2 * INSET, h - 2 * INSET, RADIUS, gold);
    // An inner engraved frame marks the gold bar; the middle stays plain.
    RoundedRect(cr, 12, 11, w - 24, h - 22, 6);
    StrokeKeep(cr, Darken(gold, 0.35), 1.5, 0.7);
    cairo_new_path(cr);
    RoundedRect(cr, 13, 12.5, w - 26, h - 24, 5);
    StrokeKeep(cr, Lighten(gold, 0.6), 1.0, 0.6);
    cairo_new_path(cr);
    // A diagonal shine across one end.
    cairo_save(cr);
    RoundedRect(cr, INSET, INSET, w - 2 * INSET, h - 2 * INSET, RADIUS);
    cairo_clip(cr);
    // The band leans left on its way down, from x = 88..100 at the top to 64..76 at the bottom. It
    // runs to h, past the block's lower edge at 61, and relies on the clip to cut it there.
    Polygon(cr, {{w - 40, INSET}, {w - 28, INSET}, {w - 52, h}, {w - 64, h}});
    SetColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    Sparkle(cr, 18, 15, 9, 0.95);
    Sparkle(cr, w - 16, h - 15, 6, 0.7);
}

void DrawGems(cairo_t* cr, double w, double h) {
    Rgb emerald = Hex(0x17c27a);
    double x0 = INSET;
    double y0 = INSET;
    double x1 = w - INSET;
    double y1 = h - INSET;
    double f = 13;  // facet depth
    RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 8);
    FillVertical(cr, y0, y1, Lighten(emerald, 0.2), Darken(emerald, 0.35));
    StrokeKeep(cr, Darken(emerald, 0.6), 2.0);
    cairo_new_path(cr);
    // Cut facets around a flat table: light from above, so the top facet is brightest.
    struct Facet {
        Points pts;
        Rgb color;
    };
    // With f = 13 the table is 16..112 by 16..48. The outer ends of the facets stop 4 px short of
    // the corners, which leaves a thin wedge of the base gradient between neighbours.
    Facet facets[] = {
        {{{x0 + 4, y0}, {x1 - 4, y0}, {x1 - f, y0 + f}, {x0 + f, y0 + f}}, Lighten(emerald, 0.55)},
        {{{x1, y0 + 4}, {x1, y1 - 4}, {x1 - f, y1 - f}, {x1 - f, y0 + f}}, Mix(emerald, Hex(0x0c8a55), 0.4)},
        {{{x1 - 4, y1}, {x0 + 4, y1}, {x0 + f, y1 - f}, {x1 - f, y1 - f}}, Darken(emerald, 0.45)},
        {{{x0, y1 - 4}, {x0, y0 + 4}, {x0 + f, y0 + f}, {x0 + f, y1 - f}}, Lighten(emerald, 0.25)},
    };
    cairo_save(cr);
    // The clip trims the facet tips: (7, 3) lies about 8.9 px from the corner's arc centre (11,
    // 11), outside its 8 px radius.
    RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 8);
    cairo_clip(cr);
    for (const auto& facet : facets) {
        Polygon(cr, facet.pts);
        SetColor(cr, facet.color, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    RoundedRect(cr, x0 + f, y0 + f, x1 - x0 - 2 * f, y1 - y0 - 2 * f, 2);
    FillVertical(cr, y0 + f, y1 - f, Lighten(emerald, 0.15), Darken(emerald, 0.15));
    StrokeKeep(cr, Lighten(emerald, 0.7), 1.0, 0.7);
    cairo_new_path(cr);
    // Facet edges.
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, Lighten(emerald, 0.8), 0.55);
    // Each line starts 2 px in from a corner, halfway between the tips of two facets, so it runs
    // down the middle of the wedge between them.
    for (auto [ax, ay, bx, by] : {std::array<double, 4>{x0 + 2, y0 + 2, x0 + f, y0 + f},
                                  std::array<double, 4>{x1 - 2, y0 + 2, x1 - f, y0 + f},
                                  std::array<double, 4>{x0 + 2, y1 - 2, x0 + f, y1 - f},
                                  std::array<double, 4>{x1 - 2, y1 - 2, x1 - f, y1 - f}}) {
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
    }
    cairo_stroke(cr);
    // A faint diagonal glint through the table.
    cairo_save(cr);
    cairo_rectangle(cr, x0 + f, y0 + f, x1 - x0 - 2 * f, y1 - y0 - 2 * f);
    cairo_clip(cr);
    Polygon(cr, {{x0 + f + 6, y1 - f}, {x0 + f + 18, y1 - f}, {x0 + f + 34, y0 + f}, {x0 + f + 22, y0 + f}});
    SetColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    Sparkle(cr, x0 + 14, y0 + 9, 8, 1.0);
    Sparkle(cr, x1 - 20, y1 - 10, 5, 0.8);
    Sparkle(cr, x1 - 9, y0 + 14, 4, 0.7);
}

/// The plague sign an infected number carries: a green germ with knobbed spikes.
void DrawPlague(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double body = w * 0.27;
    const Rgb germ = Hex(0x6fe03c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979323846 / 4;
        // At w = 32 the tips lie 12.8 px from the centre and the knobs add 2.4, so the germ
        // reaches 15.2 px and stays inside the 16 px half width.
        const double tipX = cx + std::cos(a) * w * 0.4;
        const double tipY = cy + std::sin(a) * h * 0.4;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, tipX, tipY);
        StrokeKeep(cr, Darken(germ, 0.35), w * 0.09);
        cairo_new_path(cr);
        Circle(cr, tipX, tipY, w * 0.075);
        SetColor(cr, germ);
        cairo_fill(cr);
    }
    // Painted after the spikes to hide their inner ends, which meet at the centre.
    Circle(cr, cx, cy, body);
    FillRadial(cr, cx - body * 0.3, cy - body * 0.3, body * 1.3, Lighten(germ, 0.45), Darken(germ, 0.3));
    StrokeKeep(cr, Darken(germ, 0.6), 1.2);
    cairo_new_path(cr);
    for (auto [dx, dy, r] : {std::array<double, 3>{-0.35, 0.1, 0.2}, std::array<double, 3>{0.3, 0.3, 0.16},
                             std::array<double, 3>{0.15, -0.4, 0.14}}) {
        Circle(cr, cx + dx * body, cy + dy * body, r * body);
        SetColor(cr, Darken(germ, 0.5), 0.6);
        cairo_fill(cr);
    }
}

}  // namespace

void AddBrickArt(SpriteCatalog& catalog) {
    catalog.Add("Plague", 32, 32, DrawPlague);
    catalog.Add("IronBrick", BRICK_W, BRICK_H, DrawIron);
    catalog.Add("GoldBrick", BRICK_W, BRICK_H, DrawGold);
    catalog.Add("GemsBrick", BRICK_W, BRICK_H, DrawGems);
}

}  // namespace artgen
