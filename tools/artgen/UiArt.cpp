/*
 * Paints the user interface sprites as cairo vector shapes and registers them in the sprite
 * catalog. AddUiArt is the way in: it gives the catalog a name, a pixel size and a drawing
 * function for each sprite, and the function works on a context plus a width and height. Pictures
 * are layered from back to front, so the order of steps decides what stays visible. The current
 * path, line cap, line join and fill rule live in the context and carry over between steps, which
 * is why paths are cleared between shapes and some settings are put back.
 */
#include "Paint.h"
#include "SpriteCatalog.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;
const Rgb WHITE = {1, 1, 1};
const Rgb INK = Hex(0x0b0f1c);

void DrawPanel(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb rim) {
    // The edge sits 2 pixels inside the image because a stroke is centred on its path: a rim 2.5
    // wide reaches 1.25 outwards, to 0.75, and is not cut off.
    RoundedRect(cr, 2, 2, w - 4, h - 4, 18);
    FillVertical(cr, 2, h - 2, top, bottom, 0.97);
    StrokeKeep(cr, rim, 2.5);
    cairo_new_path(cr);
    // A thin light line inside the top edge reads as a bevel.
    RoundedRect(cr, 5, 5, w - 10, h - 10, 15);
    // The gradient runs from 5 to h - 5 and is clear from 30% on. At h = 96 that is 5 + 0.3 * 86 =
    // 30.8, so the sides fade out there and the bottom of the same outline stays invisible.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, h - 5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // cairo_set_source took its own reference, so this gives up only ours; without it the pattern
    // would leak.
    cairo_pattern_destroy(p);
}

void DrawPopup(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 3, 3, w - 6, h - 6, 26);
    FillVertical(cr, 3, h - 3, Hex(0x243158), Hex(0x151c33));
    StrokeKeep(cr, Hex(0x0a0e1a), 5);
    cairo_new_path(cr);
    // The radii shrink as the insets grow (26 at 3, 22 at 7, 16 at 14), which puts the corner
    // centres at 29, 29 and 30 and keeps the gaps between the outlines even around the bends.
    RoundedRect(cr, 7, 7, w - 14, h - 14, 22);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.35, 0.75);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    RoundedRect(cr, 14, 14, w - 28, h - 28, 16);
    StrokeKeep(cr, WHITE, 1, 0.1);
    cairo_new_path(cr);
}

void DrawButton(cairo_t* cr, double w, double h, Rgb base) {
    DropShadow(cr, 4, 4, w - 8, h - 10, 16, 0.4);
    GlossyBlock(cr, 3, 2, w - 6, h - 8, 16, base);
}

void DrawTab(cairo_t* cr, double w, double h, bool active) {
    // The shown page's tab is a saturated blue under its white label; the others are a light grey
    // plate that the dark tint of a hidden page turns into a dim one.
    Rgb base = active ? Hex(0x3d7ee6) : Hex(0xc8d0e0);
    // Rounded on top, square at the bottom where the tab meets the page.
    cairo_new_path(cr);
    double r = 16;
    cairo_move_to(cr, 2, h);
    // cairo_arc first draws a line from the current point to its start, so the left side and the
    // top edge need no cairo_line_to. With y pointing down, PI to 3 * PI / 2 turns from the left
    // side to the top.
    cairo_arc(cr, 2 + r, 2 + r, r, PI, 3 * PI / 2);
    cairo_arc(cr, w - 2 - r, 2 + r, r, 3 * PI / 2, 2 * PI);
    cairo_line_to(cr, w - 2, h);
    cairo_close_path(cr);
    FillVertical(cr, 2, h, base, Darken(base, 0.22));
    StrokeKeep(cr, Darken(base, 0.55), 2);
    cairo_new_path(cr);
    GlossBand(cr, 2, 2, w - 4, h - 2, r, 0.5);
    if (active) {
        // The radius is half the bar's height of 5, which gives the gold marker fully round ends.
        RoundedRect(cr, 10, 5, w - 20, 5, 2.5);
        SetColor(cr, Hex(0xffc83a));
        cairo_fill(cr);
    }
}

void DrawFrame(cairo_t* cr, double w, double h) {
    Rgb glow = Hex(0xffe04a);
    for (auto [width, alpha] :
         {std::pair{16.0, 0.12}, std::pair{10.0, 0.25}, std::pair{6.0, 0.6}, std::pair{3.0, 1.0}}) {
        // Wide faint strokes come first and narrow bright ones on top, which builds a glow that
        // fades outwards. The widest reaches 8 pixels to each side of the path, from 2 to 18, so
        // it stays inside the image. Nothing fills the middle, so whatever the frame surrounds
        // shows through.
        RoundedRect(cr, 10, 10, w - 20, h - 20, 16);
        StrokeKeep(cr, glow, width, alpha);
        cairo_new_path(cr);
    }
    RoundedRect(cr, 10, 10, w - 20, h - 20, 16);
    StrokeKeep(cr, WHITE, 1.2, 0.9);
    cairo_new_path(cr);
}

void DrawBadge(cairo_t* cr, double w, double h) {
    // The white disc is 3 pixels larger in radius than the sphere over it (15 against 12 at w =
    // 32) and remains visible as a ring.
    Circle(cr, w / 2, h / 2, w / 2 - 1);
    SetColor(cr, WHITE);
    cairo_fill(cr);
    GlossySphere(cr, w / 2, h / 2, w / 2 - 4, Hex(0xff2d3d));
}

void DrawClose(cairo_t* cr, double w, double h) {
    GlossySphere(cr, w / 2, h / 2, w / 2 - 3, Hex(0xe8343c));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double d = w * 0.18;
    // Both strokes of the cross share one path, so the dark pass lies wholly under the white one.
    // At w = 64 the widths are 10.24 and 6.4, leaving an outline of 1.92 on each side.
    cairo_move_to(cr, w / 2 - d, h / 2 - d);
    cairo_line_to(cr, w / 2 + d, h / 2 + d);
    cairo_move_to(cr, w / 2 + d, h / 2 - d);
    cairo_line_to(cr, w / 2 - d, h / 2 + d);
    SetColor(cr, Hex(0x6a0f14));
    cairo_set_line_width(cr, w * 0.16);
    cairo_stroke_preserve(cr);
    SetColor(cr, WHITE);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void DrawGear(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    double outer = w * 0.46;
    double inner = w * 0.35;
    int teeth = 8;
    double pitch = 2 * PI / teeth;
    Points pts;
    for (int i = 0; i < teeth; ++i) {
        // Teeth sit 45 degrees apart. The offsets are fractions of that pitch, widened by 1.2: a
        // root spans 2 * 0.3 * 1.2 * 45 = 32.4 degrees and a tip 19.44, leaving 12.6 degrees of
        // gap between roots.
        double a = i * pitch;
        // Each tooth is a trapezoid: wide at the root, narrower at the tip.
        for (auto [da, r] : {std::pair{-0.3, inner}, std::pair{-0.18, outer}, std::pair{0.18, outer},
                             std::pair{0.3, inner}}) {
            pts.emplace_back(cx + std::cos(a + da * pitch * 1.2) * r,
                             cy + std::sin(a + da * pitch * 1.2) * r);
        }
    }
    Polygon(cr, pts);
    Circle(cr, cx, cy, w * 0.15);
    // Under the even-odd rule an area enclosed by two outlines stays unfilled, whichever way each
    // one winds, so the inner circle becomes the hole of the gear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, h, Hex(0xf2f5fa), Hex(0x98a3b8));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, 2.5);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void DrawVideo(cairo_t* cr, double w, double h) {
    Rgb base = Hex(0xff4f7b);
    GlossyBlock(cr, 4, 10, w - 8, h - 20, 12, base);
    // The shift of 2 balances the triangle by its centre of mass rather than its box. At w = 64
    // the corners lie at 23.76, 46.8 and 23.76, whose mean of 31.44 is close to the middle at 32.
    double cx = w / 2 + 2;
    double cy = h / 2;
    double s = w * 0.2;
    Polygon(cr, {{cx - s * 0.8, cy - s}, {cx + s, cy}, {cx - s * 0.8, cy + s}});
    SetColor(cr, WHITE);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, Darken(base, 0.5), 1.5);
    cairo_new_path(cr);
}

void DrawLock(cairo_t* cr, double w, double h) {
    Rgb gold = Hex(0xf5b72a);
    Rgb steel = Hex(0xb8c2d6);
    // The shackle: one stroke from the left foot over the top to the right foot.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - w * 0.2, h * 0.5);
    cairo_arc(cr, w / 2, h * 0.4, w * 0.2, PI, 2 * PI);
    cairo_line_to(cr, w / 2 + w * 0.2, h * 0.5);
    SetColor(cr, INK);
    cairo_set_line_width(cr, w * 0.14);
    cairo_stroke_preserve(cr);
    SetColor(cr, steel);
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    // The body must follow the shackle because it hides its feet: they end at h * 0.5, below the
    // body's top at h * 0.46.
    GlossyBlock(cr, w * 0.16, h * 0.46, w * 0.68, h * 0.46, 8, gold);
    Circle(cr, w / 2, h * 0.64, w * 0.07);
    SetColor(cr, Darken(gold, 0.7));
    cairo_fill(cr);
    // The slot starts at 0.66 of the height, inside the circle around 0.64, so the two join into
    // one keyhole. It is filled with the colour set for the circle.
    cairo_rectangle(cr, w / 2 - w * 0.03, h * 0.66, w * 0.06, h * 0.14);
    cairo_fill(cr);
}

void DrawArrow(cairo_t* cr, double w, double h) {
    double cy = h / 2;
    Polygon(cr, {{w * 0.12, cy - h * 0.13},
                 {w * 0.52, cy - h * 0.13},
                 {w * 0.52, cy - h * 0.32},
                 {w * 0.9, cy},
                 {w * 0.52, cy + h * 0.32},
                 {w * 0.52, cy + h * 0.13},
                 {w * 0.12, cy + h * 0.13}});
    // The gradient covers just the height of the arrow head, 11.52 to 52.48 at h = 64, so the full
    // range of shades falls on the shape.
    FillVertical(cr, cy - h * 0.32, cy + h * 0.32, WHITE, Hex(0xc9d1e0));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, 2.5, 0.9);
    cairo_new_path(cr);
}

// A chart pillar, white with a lit top edge so that its ball colour tints it.
void DrawPillar(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, WHITE, Hex(0xb4bccc));
    cairo_rectangle(cr, 0, 0, w, h * 0.2);
    SetColor(cr, WHITE);
    cairo_fill(cr);
}

// A page dot; its colour says whether its page is the one shown.
void DrawDot(cairo_t* cr, double w, double h) {
    Circle(cr, w / 2, h / 2, w * 0.4);
    SetColor(cr, WHITE);
    cairo_fill_preserve(cr);
    StrokeKeep(cr, INK, 2.0, 0.6);
    cairo_new_path(cr);
}

// An evolution cell: a dark face that keeps the skill's name readable, inside a light rim and
// corner studs that take the cell's tint (grey, white or cyan).
void DrawEvolutionCell(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, 16);
    FillVertical(cr, 2, h - 2, Hex(0xf4f7ff), Hex(0xb9c3d8));
    // Drops the outer outline so that the dark fill covers the inner rectangle alone and the light
    // plate remains as a rim 6 pixels wide.
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, w - 16, h - 16, 11);
    FillVertical(cr, 8, h - 8, Hex(0x26304f), Hex(0x141a2e));
    StrokeKeep(cr, Hex(0x0b0f1c), 1.5);
    cairo_new_path(cr);
    for (auto [x, y] : {std::pair{14.0, 14.0}, std::pair{w - 14, 14.0}, std::pair{14.0, h - 14},
                        std::pair{w - 14, h - 14}}) {
        Circle(cr, x, y, 3);
        SetColor(cr, WHITE, 0.85);
        cairo_fill(cr);
    }
    GlossBand(cr, 8, 8, w - 16, h - 16, 11, 0.25);
}

// A question mark on a blue sphere: the help button.
void DrawHelp(cairo_t* cr, double w, double h) {
    GlossySphere(cr, w / 2, h / 2, w / 2 - 3, Hex(0x2f8cff));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Without an empty path, cairo_arc would draw a line from any leftover current point to the
    // start of the hook.
    cairo_new_path(cr);
    const double r = w * 0.15;
    // The hook runs clockwise from 189 degrees, just above the left end, over the top to 423,
    // which is 63 degrees at the lower right. The line then leads back to the middle as the stem.
    cairo_arc(cr, w / 2, h * 0.38, r, PI * 1.05, PI * 2.35);
    cairo_line_to(cr, w / 2, h * 0.6);
    SetColor(cr, Hex(0x0b2a5c));
    cairo_set_line_width(cr, w * 0.15);
    cairo_stroke_preserve(cr);
    SetColor(cr, WHITE);
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    Circle(cr, w / 2, h * 0.76, w * 0.06);
    SetColor(cr, WHITE);
    cairo_fill_preserve(cr);
    StrokeKeep(cr, Hex(0x0b2a5c), 1.5);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A white flag on a pole: giving up the fight.
void DrawLeave(cairo_t* cr, double w, double h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w * 0.26, h * 0.12);
    cairo_line_to(cr, w * 0.26, h * 0.9);
    SetColor(cr, INK);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xc8a060));
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, w * 0.3, h * 0.14);
    cairo_curve_to(cr, w * 0.5, h * 0.06, w * 0.65, h * 0.24, w * 0.86, h * 0.16);
    cairo_line_to(cr, w * 0.86, h * 0.5);
    // The lower edge is the upper one moved down by 0.34 of the height and traced backwards, so
    // the cloth keeps the same height along the whole wave.
    cairo_curve_to(cr, w * 0.65, h * 0.58, w * 0.5, h * 0.4, w * 0.3, h * 0.48);
    cairo_close_path(cr);
    FillVertical(cr, h * 0.06, h * 0.58, WHITE, Hex(0xcfd6e4));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, 2.5);
    cairo_new_path(cr);
}

}  // namespace

void AddUiArt(SpriteCatalog& catalog) {
    catalog.Add("White", 8, 8, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        SetColor(cr, WHITE);
        cairo_fill(cr);
    });
    // The corner curve of DrawPanel ends at 2 + 18 = 20 pixels, within the 24 given for each side.
    catalog.AddSliced("Panel", 96, 96, {24, 24, 24, 24}, [](cairo_t* cr, double w, double h) {
        DrawPanel(cr, w, h, Hex(0x1d2744), Hex(0x121829), Hex(0x3a4b7c));
    });
    catalog.AddSliced("PanelLight", 96, 96, {24, 24, 24, 24}, [](cairo_t* cr, double w, double h) {
        DrawPanel(cr, w, h, Hex(0x34467a), Hex(0x26335c), Hex(0x6a82c4));
    });
    catalog.AddSliced("Popup", 128, 128, {40, 40, 40, 40}, DrawPopup);
    struct ButtonStyle {
        const char* name;
        uint32_t color;
    };
    for (ButtonStyle b : {ButtonStyle{"Button", 0xffa41c}, ButtonStyle{"ButtonGreen", 0x3cc850},
                          ButtonStyle{"ButtonRed", 0xf0413c}, ButtonStyle{"ButtonBlue", 0x2f8cff}}) {
        Rgb base = Hex(b.color);
        // The lambda holds its own copy of the colour, since this local ends with each pass of the
        // loop.
        catalog.AddSliced(b.name, 96, 64, {24, 22, 24, 28},
                          [base](cairo_t* cr, double w, double h) { DrawButton(cr, w, h, base); });
    }
    catalog.AddSliced("Tab", 96, 64, {24, 24, 24, 8},
                      [](cairo_t* cr, double w, double h) { DrawTab(cr, w, h, false); });
    catalog.AddSliced("TabActive", 96, 64, {24, 24, 24, 8},
                      [](cairo_t* cr, double w, double h) { DrawTab(cr, w, h, true); });
    catalog.AddSliced("Frame", 96, 96, {32, 32, 32, 32}, DrawFrame);
    catalog.Add("Badge", 32, 32, DrawBadge);
    catalog.Add("Close", 64, 64, DrawClose);
    catalog.Add("Options", 64, 64, DrawGear);
    catalog.Add("Video", 64, 64, DrawVideo);
    catalog.Add("Lock", 64, 64, DrawLock);
    catalog.Add("Arrow", 64, 64, DrawArrow);
    catalog.Add("ArrowLeft", 64, 64, [](cairo_t* cr, double w, double h) {
        // Together these map x to w - x, so the tip at 57.6 lands at 6.4. The order matters:
        // scaling first would flip the shift as well and put the arrow outside the image.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
        DrawArrow(cr, w, h);
    });
    catalog.Add("Pillar", 32, 16, DrawPillar);
    catalog.Add("Dot", 24, 24, DrawDot);
    catalog.AddSliced("EvolutionCell", 96, 64, {24, 24, 24, 24}, DrawEvolutionCell);
    catalog.Add("Help", 64, 64, DrawHelp);
    catalog.Add("Leave", 64, 64, DrawLeave);
}

}  // namespace artgen
