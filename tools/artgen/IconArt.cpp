/*
 * Paints the icons for abilities, talents, quests and currencies, plus the coin and the hint hand,
 * and registers them through AddIconArt. Most icons come in two layers: a badge function paints a
 * round or square plate, then calls a glyph function with the centre and a size s, and the glyph
 * measures its shapes as fractions of s. Glyphs share one signature, so tables can pair them
 * freely with names and colours. Coin, emerald, sparkle and mini brick sit outside the unnamed
 * namespace and also serve as parts of larger icons. Sample numbers below assume 64 px icons,
 * where s is 30.
 */
#include "Motifs.h"
#include "SpriteCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int ICON_PX = 64;
const Rgb WHITE = {1, 1, 1};
// Near-black used for outlines and dark details.
const Rgb INK = Hex(0x0b0f1c);

using Glyph = std::function<void(cairo_t* cr, double cx, double cy, double s)>;

/// Round badge used by boss abilities: coloured disc, dark rim, white glyph, gloss on top.
void AbilityBadge(cairo_t* cr, double w, double h, Rgb color, const Glyph& glyph) {
    double cx = w / 2;
    double cy = h / 2;
    double r = w / 2 - 2;
    Circle(cr, cx, cy, r);
    // The gradient centre is raised by 30% of the radius, so the disc is lit from above.
    FillRadial(cr, cx, cy - r * 0.3, r * 1.2, Lighten(color, 0.3), Darken(color, 0.35));
    StrokeKeep(cr, Darken(color, 0.65), 2.5);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r - 4);
    StrokeKeep(cr, Lighten(color, 0.5), 1.2, 0.6);
    cairo_new_path(cr);
    // The glyph comes before the gloss, so the highlight lies over the symbol as well as the disc.
    glyph(cr, cx, cy, r);
    cairo_save(cr);
    // Squashing the y axis turns the circle into an ellipse of 21 by 10.5 px, centred 13.5 px
    // above the middle.
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, 1.0, 0.5);
    Circle(cr, 0, 0, r * 0.7);
    // cairo_restore brings back the transform but leaves the current path alone, so the ellipse is
    // still there to be filled below.
    cairo_restore(cr);
    SetColor(cr, WHITE, 0.22);
    cairo_fill(cr);
}

/// Rounded-square badge used by talents and quests.
void SquareBadge(cairo_t* cr, double w, double h, Rgb color, const Glyph& glyph) {
    GlossyBlock(cr, 2, 2, w - 4, h - 4, 14, color);
    // Same size rule as the round badge, half the width less 2, so a glyph comes out equally large
    // on either plate.
    glyph(cr, w / 2, h / 2, w / 2 - 2);
}

// Finishes the path the caller has just built: white inside, a 2 px edge around it, and an empty
// path afterwards. The round line join stays set on the context.
void WhiteFill(cairo_t* cr, Rgb edge) {
    SetColor(cr, WHITE);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, edge, 2.0);
    cairo_new_path(cr);
}

void MirrorGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on the coordinates are relative to the glyph's centre. A negative angle turns
    // counter-clockwise on screen because y grows downwards, so the mirror leans 22.5 degrees to
    // the left.
    cairo_rotate(cr, -PI / 8);
    RoundedRect(cr, -s * 0.32, -s * 0.55, s * 0.64, s * 1.1, s * 0.2);
    FillVertical(cr, -s * 0.55, s * 0.55, Hex(0xf4fbff), Hex(0x9fd8f0));
    StrokeKeep(cr, Hex(0x2e4a6a), 2.0);
    cairo_new_path(cr);
    // Two slanted glints, collected in one path and stroked together.
    cairo_move_to(cr, -s * 0.18, s * 0.0);
    cairo_line_to(cr, s * 0.1, -s * 0.3);
    cairo_move_to(cr, -s * 0.16, s * 0.3);
    cairo_line_to(cr, s * 0.18, -s * 0.06);
    SetColor(cr, WHITE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CrossGlyph(cairo_t* cr, double cx, double cy, double s) {
    Plus(cr, cx, cy, s * 0.18, s * 0.55);
    WhiteFill(cr, Hex(0x14592f));
}

void HourglassGlyph(cairo_t* cr, double cx, double cy, double s) {
    double w = s * 0.42;
    double h = s * 0.58;
    // The corners are listed round the outline, with a waist of 0.06 s on either side of the
    // centre. Listing them crosswise would make the outline cross itself and close the neck
    // completely.
    Polygon(cr, {{cx - w, cy - h},
                 {cx + w, cy - h},
                 {cx + s * 0.06, cy},
                 {cx + w, cy + h},
                 {cx - w, cy + h},
                 {cx - s * 0.06, cy}});
    WhiteFill(cr, Hex(0x7a3a00));
    // The sand heap: its base lies at 90% of the lower half and its peak at 30%, so it stays
    // within the glass.
    Polygon(cr, {{cx - w * 0.6, cy + h * 0.9}, {cx + w * 0.6, cy + h * 0.9}, {cx, cy + h * 0.3}});
    SetColor(cr, Hex(0xffb02e));
    cairo_fill(cr);
    // End plates, drawn last to cover the rims of the glass. Each is 5 px high, with 3 px outside
    // the glass and 2 px over it.
    cairo_rectangle(cr, cx - w * 1.2, cy - h - 3, w * 2.4, 5);
    cairo_rectangle(cr, cx - w * 1.2, cy + h - 2, w * 2.4, 5);
    WhiteFill(cr, Hex(0x7a3a00));
}

void SnowflakeGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass strokes the whole flake dark at 6.5 px and the second strokes it white at 3.5
    // px, which leaves a 1.5 px border. Outlining arm by arm instead would put dark edges across
    // the white centre.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 6; ++i) {
            // Subtracting a quarter turn points the first arm straight up; the others follow at 60
            // degree steps.
            double a = i * PI / 3 - PI / 2;
            double ex = cx + std::cos(a) * s * 0.62;
            double ey = cy + std::sin(a) * s * 0.62;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            double mx = cx + std::cos(a) * s * 0.38;
            double my = cy + std::sin(a) * s * 0.38;
            // Takes the values -1 and 1 only, for two twigs that leave the arm at 45 degrees to
            // either side.
            for (int side = -1; side <= 1; side += 2) {
                double b = a + side * PI / 4;
                cairo_move_to(cr, mx, my);
                cairo_line_to(cr, mx + std::cos(b) * s * 0.2, my + std::sin(b) * s * 0.2);
            }
        }
        SetColor(cr, pass == 0 ? Hex(0x0d3d66) : WHITE);
        cairo_set_line_width(cr, pass == 0 ? 6.5 : 3.5);
        cairo_stroke(cr);
    }
    // Line caps are context state, so cairo's default is put back for whatever is drawn next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Only builds the outline and leaves painting to the caller. It runs from the top point over the
// right shoulder to the bottom tip and returns along the mirrored left side, so a change to one
// side needs the same change on the other.
void ShieldPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.62);
    cairo_curve_to(cr, cx + s * 0.25, cy - s * 0.48, cx + s * 0.42, cy - s * 0.48, cx + s * 0.52,
                   cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.05, cx + s * 0.35, cy + s * 0.42, cx, cy + s * 0.65);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.42, cx - s * 0.55, cy + s * 0.05, cx - s * 0.52,
                   cy - s * 0.5);
    cairo_curve_to(cr, cx - s * 0.42, cy - s * 0.48, cx - s * 0.25, cy - s * 0.48, cx, cy - s * 0.62);
    cairo_close_path(cr);
}

void ShieldGlyph(cairo_t* cr, double cx, double cy, double s) {
    ShieldPath(cr, cx, cy, s);
    WhiteFill(cr, Hex(0x142266));
    // The same outline at 70% size makes the blue inner field, leaving a white band around it.
    ShieldPath(cr, cx, cy + s * 0.04, s * 0.7);
    SetColor(cr, Hex(0x5d7bff));
    cairo_fill(cr);
    Star(cr, cx, cy + s * 0.02, s * 0.2, s * 0.09, 5);
    SetColor(cr, WHITE);
    cairo_fill(cr);
}

void WindGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - s * 0.6, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.22);
        // The arc begins at its lowest point, cy - 0.4 s + 0.18 s = cy - 0.22 s, which is where
        // the line ended. If centre or radius changes alone, cairo bridges the gap with a stray
        // straight line.
        cairo_arc(cr, cx + s * 0.2, cy - s * 0.4, s * 0.18, PI / 2, PI * 2.2);
        cairo_move_to(cr, cx - s * 0.6, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.05);
        cairo_move_to(cr, cx - s * 0.5, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.3);
        // cairo_arc_negative sweeps towards smaller angles, so it first lowers the end angle by a
        // full turn: from -0.5 PI to -1.8 PI, a 234 degree curl. The arc's top, cy + 0.46 s - 0.16
        // s, again meets the end of the line at cy + 0.3 s.
        cairo_arc_negative(cr, cx + s * 0.1, cy + s * 0.46, s * 0.16, -PI / 2, PI * 0.2);
        SetColor(cr, pass == 0 ? Hex(0x0c4a44) : WHITE);
        cairo_set_line_width(cr, pass == 0 ? 7.0 : 4.0);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void CoinBagGlyph(cairo_t* cr, double cx, double cy, double s) {
    Rgb sack = Hex(0xc98a4b);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.16, cy - s * 0.36);
    // Two curves that mirror each other about cx meet at the bottom of the sack; closing the path
    // adds the straight edge at the neck.
    cairo_curve_to(cr, cx - s * 0.7, cy - s * 0.1, cx - s * 0.7, cy + s * 0.62, cx, cy + s * 0.62);
    cairo_curve_to(cr, cx + s * 0.7, cy + s * 0.62, cx + s * 0.7, cy - s * 0.1, cx + s * 0.16, cy - s * 0.36);
    cairo_close_path(cr);
    FillRadial(cr, cx - s * 0.2, cy, s * 0.8, Lighten(sack, 0.3), Darken(sack, 0.35));
    StrokeKeep(cr, Darken(sack, 0.65), 2);
    cairo_new_path(cr);
    Polygon(cr, {{cx - s * 0.3, cy - s * 0.62},
                 {cx + s * 0.3, cy - s * 0.62},
                 {cx + s * 0.12, cy - s * 0.36},
                 {cx - s * 0.12, cy - s * 0.36}});
    FillVertical(cr, cy - s * 0.62, cy - s * 0.36, Lighten(sack, 0.2), Darken(sack, 0.2));
    StrokeKeep(cr, Darken(sack, 0.65), 2);
    cairo_new_path(cr);
    // The tie is painted after both the sack and its neck, because it hides the seam where they
    // meet.
    cairo_rectangle(cr, cx - s * 0.2, cy - s * 0.4, s * 0.4, s * 0.08);
    SetColor(cr, Hex(0xffcf3a));
    cairo_fill(cr);
    DrawCoinFace(cr, cx + s * 0.05, cy + s * 0.2, s * 0.24);
}

void SpeedGlyph(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 2; ++i) {
        // The chevrons are centred on cx - 0.25 s and cx + 0.1 s. They overlap a little, and the
        // right one is painted later, so it lies in front.
        double x = cx - s * 0.25 + i * s * 0.35;
        Polygon(cr, {{x - s * 0.2, cy - s * 0.45},
                     {x + s * 0.05, cy - s * 0.45},
                     {x + s * 0.35, cy},
                     {x + s * 0.05, cy + s * 0.45},
                     {x - s * 0.2, cy + s * 0.45},
                     {x + s * 0.1, cy}});
        FillVertical(cr, cy - s * 0.45, cy + s * 0.45, Hex(0xbff6ff), Hex(0x2ec8ff));
        StrokeKeep(cr, Hex(0x063a55), 2);
        cairo_new_path(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three short speed lines behind the chevrons, gathered into one path and stroked once.
    for (double dy : {-0.25, 0.0, 0.25}) {
        cairo_move_to(cr, cx - s * 0.7, cy + dy * s);
        cairo_line_to(cr, cx - s * 0.5, cy + dy * s);
    }
    SetColor(cr, WHITE, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void SwordGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The sword is laid out upright around the origin with its tip at -0.78 s. The 45 degree
    // clockwise turn then points the tip to the upper right.
    cairo_rotate(cr, PI / 4);
    Polygon(cr, {{-s * 0.1, -s * 0.3},
                 {0, -s * 0.78},
                 {s * 0.1, -s * 0.3},
                 {s * 0.1, s * 0.28},
                 {-s * 0.1, s * 0.28}});
    // Built in the turned coordinates, so the shading runs across the blade rather than across the
    // icon.
    cairo_pattern_t* p = cairo_pattern_create_linear(-s * 0.1, 0, s * 0.1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.66, 0.78);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
    // Guard, grip and pommel follow from the blade downwards. The guard starts at 0.26 s and the
    // blade ends at 0.28 s, so its lower edge is hidden.
    RoundedRect(cr, -s * 0.32, s * 0.26, s * 0.64, s * 0.12, 3);
    FillVertical(cr, s * 0.26, s * 0.38, Hex(0xffd54a), Hex(0xc78a10));
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
    RoundedRect(cr, -s * 0.07, s * 0.38, s * 0.14, s * 0.28, 3);
    SetColor(cr, Hex(0x8a3b1a));
    cairo_fill_preserve(cr);
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
    Circle(cr, 0, s * 0.72, s * 0.08);
    SetColor(cr, Hex(0xffd54a));
    cairo_fill_preserve(cr);
    StrokeKeep(cr, INK, 1.5);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void BallLimitGlyph(cairo_t* cr, double cx, double cy, double s) {
    GlossySphere(cr, cx - s * 0.28, cy + s * 0.25, s * 0.26, Hex(0x34d8ff));
    GlossySphere(cr, cx + s * 0.28, cy + s * 0.25, s * 0.26, Hex(0xff5a2a));
    GlossySphere(cr, cx, cy - s * 0.2, s * 0.26, Hex(0xffc814));
    // A small green plus at the upper right, painted over the balls.
    Plus(cr, cx + s * 0.42, cy - s * 0.42, s * 0.07, s * 0.22);
    SetColor(cr, Hex(0x5cff6a));
    cairo_fill_preserve(cr);
    StrokeKeep(cr, INK, 1.5);
    cairo_new_path(cr);
}

void LaserGlyph(cairo_t* cr, double cx, double cy, double s) {
    Rgb beam = Hex(0x3dff5a);
    SoftSpot(cr, cx, cy - s * 0.25, s * 0.5, beam, 0.35);
    // The beam extends down to cy + 0.18 s, but the housing painted later starts at cy + 0.1 s and
    // covers its foot, so no gap can show between them.
    cairo_rectangle(cr, cx - s * 0.11, cy - s * 0.72, s * 0.22, s * 0.9);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - s * 0.11, 0, cx + s * 0.11, 0);
    // Faint green at both sides and solid white in the middle give the beam a glowing core.
    cairo_pattern_add_color_stop_rgba(p, 0, beam.r, beam.g, beam.b, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, beam.r, beam.g, beam.b, 0.3);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SoftSpot(cr, cx, cy - s * 0.7, s * 0.25, beam, 0.9);
    RoundedRect(cr, cx - s * 0.5, cy + s * 0.1, s * 1.0, s * 0.5, 7);
    FillVertical(cr, cy + s * 0.1, cy + s * 0.6, Hex(0xd6dde8), Hex(0x6b778c));
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
    Circle(cr, cx, cy + s * 0.2, s * 0.2);
    FillRadial(cr, cx, cy + s * 0.2, s * 0.2, WHITE, beam);
    StrokeKeep(cr, INK, 1.5);
    cairo_new_path(cr);
}

void FlagPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.58);
    cairo_curve_to(cr, cx - s * 0.05, cy - s * 0.7, cx + s * 0.2, cy - s * 0.45, cx + s * 0.55,
                   cy - s * 0.56);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.02);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.09, cx - s * 0.05, cy - s * 0.16, cx - s * 0.32,
                   cy - s * 0.04);
    cairo_close_path(cr);
}

void FlagGlyph(cairo_t* cr, double cx, double cy, double s) {
    // The pole's right edge is at cx - 0.32 s, exactly where the cloth begins.
    cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.62, s * 0.1, s * 1.24);
    FillVertical(cr, cy - s * 0.6, cy + s * 0.6, Hex(0xe4e9f2), Hex(0x8792a8));
    StrokeKeep(cr, INK, 1.5);
    cairo_new_path(cr);
    // A chequered finish flag: the level is done.
    cairo_save(cr);
    FlagPath(cr, cx, cy, s);
    cairo_clip(cr);
    SetColor(cr, WHITE);
    // Paint floods the whole clip region, which here is just the cloth.
    cairo_paint(cr);
    // Five cells span the cloth's full width, from -0.32 s to 0.55 s, and come to about 5.2 px
    // each. The rows run from -0.72 s to 0.15 s, beyond the crest and trough of the wave, and the
    // clip cuts off the excess.
    double cell = s * 0.87 / 5;
    double x0 = cx - s * 0.32;
    double y0 = cy - s * 0.72;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            // An even sum picks alternating squares, 13 of the 25; the white below shows through
            // the rest.
            if ((row + col) % 2 == 0) {
                cairo_rectangle(cr, x0 + col * cell, y0 + row * cell, cell, cell);
            }
        }
    }
    SetColor(cr, INK);
    cairo_fill(cr);
    cairo_restore(cr);
    // cairo_clip used up the path, so it is built again. Stroking after the restore also keeps the
    // outer half of the outline from being clipped away.
    FlagPath(cr, cx, cy, s);
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
}

void RebornGlyph(cairo_t* cr, double cx, double cy, double s) {
    double r = s * 0.48;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        for (int half = 0; half < 2; ++half) {
            // Each arc covers 126 degrees, from 27 to 153 and from 207 to 333, which leaves two
            // gaps of 54 degrees for the arrowheads.
            double a0 = half * PI + PI * 0.15;
            double a1 = a0 + PI * 0.7;
            // Without a new sub-path cairo would draw a line from the end of the first arc to the
            // start of the second.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        SetColor(cr, pass == 0 ? INK : Hex(0x7dffb2));
        cairo_set_line_width(cr, pass == 0 ? 9.0 : 5.0);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int half = 0; half < 2; ++half) {
        // The angle at which the arc ends: 0.15 PI + 0.7 PI = 0.85 PI. It has to follow any change
        // to the arcs above.
        double a = half * PI + PI * 0.85;
        double tx = cx + std::cos(a) * r;
        double ty = cy + std::sin(a) * r;
        // (dx, dy) points along the circle in the direction of growing angle and (nx, ny) points
        // outwards. The arrowhead's tip lies L ahead of the arc's end, and its base reaches 0.7 L
        // to either side of it.
        double dx = -std::sin(a);
        double dy = std::cos(a);
        double nx = std::cos(a);
        double ny = std::sin(a);
        double L = s * 0.28;
        Polygon(cr, {{tx + dx * L, ty + dy * L},
                     {tx + nx * L * 0.7, ty + ny * L * 0.7},
                     {tx - nx * L * 0.7, ty - ny * L * 0.7}});
        SetColor(cr, Hex(0x7dffb2));
        cairo_fill_preserve(cr);
        StrokeKeep(cr, INK, 1.5);
        cairo_new_path(cr);
    }
    DrawEmerald(cr, cx, cy, s * 0.5);
}

void BossFaceGlyph(cairo_t* cr, double cx, double cy, double s) {
    Rgb body = Hex(0xb44dff);
    // The sign mirrors each x offset, so one set of points serves both horns. They are painted
    // before the head, which then covers their roots.
    for (int side = -1; side <= 1; side += 2) {
        Polygon(cr, {{cx + side * s * 0.28, cy - s * 0.3},
                     {cx + side * s * 0.62, cy - s * 0.7},
                     {cx + side * s * 0.5, cy - s * 0.12}});
        SetColor(cr, Hex(0xf2e6c8));
        cairo_fill_preserve(cr);
        StrokeKeep(cr, INK, 1.5);
        cairo_new_path(cr);
    }
    Circle(cr, cx, cy + s * 0.08, s * 0.5);
    FillRadial(cr, cx - s * 0.15, cy - s * 0.1, s * 0.7, Lighten(body, 0.3), Darken(body, 0.35));
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The outer corner of the eye is higher than the inner one, which gives the face its
        // scowl.
        Polygon(cr, {{cx + side * s * 0.06, cy - s * 0.02},
                     {cx + side * s * 0.34, cy - s * 0.12},
                     {cx + side * s * 0.28, cy + s * 0.08}});
        SetColor(cr, Hex(0xfff25a));
        cairo_fill(cr);
    }
    Polygon(cr, {{cx - s * 0.26, cy + s * 0.26}, {cx + s * 0.26, cy + s * 0.26}, {cx, cy + s * 0.42}});
    SetColor(cr, INK);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The fangs hang from the mouth's upper edge. Their tips at 0.34 s stay just inside the
        // mouth, which is about 0.346 s deep at that x.
        Polygon(cr, {{cx + side * s * 0.16, cy + s * 0.26},
                     {cx + side * s * 0.08, cy + s * 0.26},
                     {cx + side * s * 0.12, cy + s * 0.34}});
        SetColor(cr, WHITE);
        cairo_fill(cr);
    }
}

// The extra kind argument keeps this from fitting the Glyph signature, so AddIconArt wraps it in a
// lambda. The burst is painted first, and the ball overlaps it from the upper left.
void BallDamageGlyph(cairo_t* cr, int kind, double cx, double cy, double s) {
    Star(cr, cx + s * 0.3, cy + s * 0.3, s * 0.42, s * 0.2, 8);
    FillRadial(cr, cx + s * 0.3, cy + s * 0.3, s * 0.42, Hex(0xfff3a0), Hex(0xff5a1a));
    StrokeKeep(cr, Hex(0x7a1f00), 1.5);
    cairo_new_path(cr);
    DrawBallKind(cr, kind, cx - s * 0.08, cy - s * 0.08, s * 0.5);
}

/// The health of one life: a white heart with a pulse line through it.
void HealthGlyph(cairo_t* cr, double cx, double cy, double s) {
    Heart(cr, cx, cy + s * 0.08, s * 1.15);
    WhiteFill(cr, Hex(0x7a1024));
    // The pulse starts and ends on the same level, cy + 0.02 s, with one peak upwards and a
    // slightly deeper one downwards.
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.06, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.02);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.02);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeKeep(cr, Hex(0xd81e3c), 3.0);
    cairo_new_path(cr);
}

/// Lives: three red hearts, the front one overlapping the two behind.
void LivesGlyph(cairo_t* cr, double cx, double cy, double s) {
    const Rgb red = Hex(0xff3b5c);
    // Each row holds x offset, y offset and size as fractions of s. The order is the painting
    // order, so the larger front heart must stay last.
    const double hearts[3][3] = {{-0.34, -0.16, 0.5}, {0.34, -0.16, 0.5}, {0.0, 0.12, 0.62}};
    for (const auto& heart : hearts) {
        Heart(cr, cx + s * heart[0], cy + s * heart[1], s * heart[2]);
        FillShaded(cr, cx + s * (heart[0] - 0.1), cy + s * (heart[1] - 0.12), s * heart[2], red);
        StrokeKeep(cr, WHITE, 2.0);
        cairo_new_path(cr);
    }
}

void DrawGoldBars(cairo_t* cr, double w, double h) {
    Rgb gold = Hex(0xf4b820);
    auto bar = [&](double x, double y, double bw, double bh) {
        // A trapezoid whose top edge is shorter by 35% of the bar's height at either end.
        Polygon(cr, {{x + bh * 0.35, y}, {x + bw - bh * 0.35, y}, {x + bw, y + bh}, {x, y + bh}});
        FillVertical(cr, y, y + bh, Lighten(gold, 0.45), Darken(gold, 0.25));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        StrokeKeep(cr, Darken(gold, 0.65), 2);
        cairo_new_path(cr);
        Polygon(cr, {{x + bh * 0.35 + 2, y + 2},
                     {x + bw - bh * 0.35 - 2, y + 2},
                     {x + bw - bh * 0.5, y + bh * 0.4},
                     {x + bh * 0.5, y + bh * 0.4}});
        SetColor(cr, WHITE, 0.35);
        cairo_fill(cr);
    };
    double bw = w * 0.46;
    double bh = h * 0.22;
    // At 64 px the lower bars span x = 2.6..32 and 32..61.4, so they touch in the middle. The
    // third starts at 17.3, centred over the joint, and its base rests on their top edge at y =
    // 43.5.
    bar(w * 0.04, h * 0.68, bw, bh);
    bar(w * 0.5, h * 0.68, bw, bh);
    bar(w * 0.27, h * 0.68 - bh, bw, bh);
    DrawSparkle(cr, w * 0.72, h * 0.3, 9);
}

void DrawMedal(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    for (int side = -1; side <= 1; side += 2) {
        // Each ribbon crosses the centre line by 0.08 w at its lower end. The right one is painted
        // second and so lies on top.
        Polygon(cr, {{cx + side * w * 0.05, h * 0.02},
                     {cx + side * w * 0.3, h * 0.02},
                     {cx + side * w * 0.12, h * 0.5},
                     {cx - side * w * 0.08, h * 0.45}});
        SetColor(cr, side < 0 ? Hex(0x2f6bff) : Hex(0xe83a4a));
        cairo_fill_preserve(cr);
        StrokeKeep(cr, INK, 1.5);
        cairo_new_path(cr);
    }
    // The disc spans y = 21.1 to 59.5 and is painted after the ribbons, so it hides their lower
    // ends at 28.8 and 32.
    double cy = h * 0.63;
    double r = w * 0.3;
    Circle(cr, cx, cy, r);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, Hex(0xfff0a0), Hex(0xd08a10));
    StrokeKeep(cr, Hex(0x6a4000), 2);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r * 0.78);
    StrokeKeep(cr, Hex(0xa86a00), 1.5, 0.8);
    cairo_new_path(cr);
    Star(cr, cx, cy + 1, r * 0.55, r * 0.24, 5);
    FillVertical(cr, cy - r * 0.55, cy + r * 0.55, Hex(0xfffbe0), Hex(0xffc640));
    StrokeKeep(cr, Hex(0x8a5200), 1.2);
    cairo_new_path(cr);
}

void DrawHintFinger(cairo_t* cr, double w, double) {
    // A gloved hand pointing up, index finger tip at the top centre.
    Rgb glove = Hex(0xfdfdff);
    Rgb edge = Hex(0x1a2036);
    double s = w / 128.0;
    cairo_save(cr);
    // The hand is laid out on a 128 unit grid and scaled by the width alone, so it needs a square
    // canvas. Line widths scale along with it.
    cairo_scale(cr, s, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto part = [&](const std::function<void()>& path) {
        cairo_new_path(cr);
        path();
        // The gradient covers the full 0..128 range for each part instead of the part's own
        // height, so fingers and palm shade as one surface.
        FillVertical(cr, 0, 128, glove, Hex(0xc9d2e6));
        StrokeKeep(cr, edge, 3.5);
        cairo_new_path(cr);
    };
    // Curled fingers behind the palm.
    for (int i = 0; i < 3; ++i) {
        double x = 60 + i * 15;
        // The knuckles step 15 units right and 3 down. At 16 units wide they overlap by one, and
        // the palm painted next hides their lower ends.
        part([&] { RoundedRect(cr, x, 52 + i * 3, 16, 30, 8); });
    }
    part([&] {
        cairo_move_to(cr, 44, 62);
        cairo_line_to(cr, 44, 20);
        // Half a circle from (44, 20) over the top at y = 11 to (62, 20), joining both sides of
        // the index finger. With y growing downwards, PI to 2 PI is the upper half.
        cairo_arc(cr, 53, 20, 9, 3.14159265358979, 2 * 3.14159265358979);
        cairo_line_to(cr, 62, 66);
        cairo_curve_to(cr, 80, 64, 104, 66, 104, 82);
        cairo_line_to(cr, 102, 100);
        cairo_curve_to(cr, 98, 116, 86, 122, 70, 122);
        cairo_line_to(cr, 58, 122);
        cairo_curve_to(cr, 42, 122, 30, 110, 26, 96);
        cairo_line_to(cr, 20, 80);
        cairo_curve_to(cr, 17, 70, 28, 66, 34, 74);
        cairo_line_to(cr, 44, 86);
        cairo_close_path(cr);
    });
    // Knuckle creases and the cuff.
    cairo_move_to(cr, 76, 70);
    cairo_line_to(cr, 76, 80);
    cairo_move_to(cr, 90, 72);
    cairo_line_to(cr, 90, 82);
    SetColor(cr, edge, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The cuff is painted last and covers the lower end of the palm from y = 110.
    RoundedRect(cr, 40, 110, 58, 14, 5);
    FillVertical(cr, 110, 124, Hex(0x4fa3ff), Hex(0x1f5fd0));
    StrokeKeep(cr, edge, 3);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace

void DrawMiniBrick(cairo_t* cr, double x, double y, double w, double h, Rgb base) {
    // The corner radius follows the height, so the brick keeps its look at any scale; a height of
    // 18.6 gives about 5.2.
    GlossyBlock(cr, x, y, w, h, h * 0.28, base);
}

// size is the full width of the stone. The outline reaches 0.75 of the half width above cy and
// 0.95 below it, so the stone is a little less tall than wide and hangs slightly low.
void DrawEmerald(cairo_t* cr, double cx, double cy, double size) {
    Rgb emerald = Hex(0x17c27a);
    double s = size / 2;
    Points outline = {{cx - s * 0.5, cy - s * 0.75},
                      {cx + s * 0.5, cy - s * 0.75},
                      {cx + s, cy - s * 0.2},
                      {cx, cy + s * 0.95},
                      {cx - s, cy - s * 0.2}};
    Polygon(cr, outline);
    FillVertical(cr, cy - s, cy + s, Lighten(emerald, 0.5), Darken(emerald, 0.3));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline grows with the stone but never gets thinner than 1 px: size 15 would give 0.75
    // and is raised to 1, while size 56 gives 2.8.
    StrokeKeep(cr, Darken(emerald, 0.7), std::max(1.0, size * 0.05));
    cairo_new_path(cr);
    // Three facets are laid over the base: a bright top, a lighter middle and a dark right side.
    // The left side keeps the plain gradient.
    Polygon(cr, {{cx - s * 0.5, cy - s * 0.75},
                 {cx + s * 0.5, cy - s * 0.75},
                 {cx + s * 0.3, cy - s * 0.2},
                 {cx - s * 0.3, cy - s * 0.2}});
    SetColor(cr, Lighten(emerald, 0.7), 0.8);
    cairo_fill(cr);
    Polygon(cr, {{cx - s * 0.3, cy - s * 0.2}, {cx + s * 0.3, cy - s * 0.2}, {cx, cy + s * 0.95}});
    SetColor(cr, Lighten(emerald, 0.2), 0.7);
    cairo_fill(cr);
    Polygon(cr, {{cx + s * 0.3, cy - s * 0.2}, {cx + s, cy - s * 0.2}, {cx, cy + s * 0.95}});
    SetColor(cr, Darken(emerald, 0.3), 0.6);
    cairo_fill(cr);
    DrawSparkle(cr, cx - s * 0.35, cy - s * 0.5, s * 0.35);
}

void DrawCoinFace(cairo_t* cr, double cx, double cy, double r) {
    Rgb gold = Hex(0xffc21f);
    Circle(cr, cx, cy, r);
    FillRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 1.4, Lighten(gold, 0.6), Darken(gold, 0.3));
    // The lower limits keep the rings visible on small coins: a radius of 7.2 would give a 0.65 px
    // rim, which is raised to 1.
    StrokeKeep(cr, Darken(gold, 0.65), std::max(1.0, r * 0.09));
    cairo_new_path(cr);
    Circle(cr, cx, cy, r * 0.72);
    StrokeKeep(cr, Darken(gold, 0.35), std::max(1.0, r * 0.07), 0.8);
    cairo_new_path(cr);
    Star(cr, cx, cy + r * 0.03, r * 0.46, r * 0.2, 5);
    FillVertical(cr, cy - r * 0.45, cy + r * 0.45, Lighten(gold, 0.75), Darken(gold, 0.1));
    StrokeKeep(cr, Darken(gold, 0.5), std::max(0.8, r * 0.05));
    cairo_new_path(cr);
}

void DrawSparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
    Star(cr, cx, cy, size, size * 0.2, 4);
    SetColor(cr, WHITE, alpha);
    cairo_fill(cr);
    // The glow scales with the star, at 60% of its size and 80% of its opacity.
    SoftSpot(cr, cx, cy, size * 0.6, WHITE, alpha * 0.8);
}

void AddIconArt(SpriteCatalog& catalog) {
    struct AbilityStyle {
        const char* name;
        uint32_t color;
        void (*glyph)(cairo_t*, double, double, double);
    };
    for (AbilityStyle a :
         {AbilityStyle{"AbMirror", 0x8a7dff, MirrorGlyph}, AbilityStyle{"AbCure", 0x2fbf5f, CrossGlyph},
          AbilityStyle{"AbLimit", 0xff8a1a, HourglassGlyph},
          AbilityStyle{"AbFreeze", 0x36aef5, SnowflakeGlyph}, AbilityStyle{"AbShield", 0x3450e0, ShieldGlyph},
          AbilityStyle{"AbWind", 0x22b8a4, WindGlyph}}) {
        Rgb color = Hex(a.color);
        Glyph glyph = a.glyph;
        // Colour and glyph are captured by value, so the callback does not depend on the loop's
        // locals.
        catalog.Add(a.name, ICON_PX, ICON_PX, [color, glyph](cairo_t* cr, double w, double h) {
            AbilityBadge(cr, w, h, color, glyph);
        });
    }

    Rgb talentColor = Hex(0x5b3fb0);
    const Glyph talents[] = {CoinBagGlyph, SpeedGlyph, SwordGlyph, BallLimitGlyph, LaserGlyph};
    // The position in the table sets the name, from Talent1001 to Talent1005. The bound is written
    // out, so a new glyph needs a new bound too.
    for (int i = 0; i < 5; ++i) {
        Glyph glyph = talents[i];
        catalog.Add("Talent" + std::to_string(1001 + i), ICON_PX, ICON_PX,
                    [talentColor, glyph](cairo_t* cr, double w, double h) {
                        SquareBadge(cr, w, h, talentColor, glyph);
                    });
    }

    // One achievement icon per counter key 10..21.
    Rgb questColor = Hex(0x1f4f86);
    // The order here decides the icon numbers: the first entry becomes Quest10. Inserting one in
    // the middle would shift the names of those after it.
    std::vector<Glyph> quests = {
        [](cairo_t* cr, double cx, double cy, double s) {
            DrawMiniBrick(cr, cx - s * 0.62, cy - s * 0.3, s * 1.24, s * 0.62, Hex(0x6286b6));
        },
        [](cairo_t* cr, double cx, double cy, double s) {
            DrawMiniBrick(cr, cx - s * 0.62, cy - s * 0.3, s * 1.24, s * 0.62, Hex(0xf4b820));
            DrawSparkle(cr, cx - s * 0.4, cy - s * 0.2, s * 0.2);
        },
        [](cairo_t* cr, double cx, double cy, double s) { DrawEmerald(cr, cx, cy + s * 0.05, s * 1.3); },
        BossFaceGlyph,
        FlagGlyph,
        RebornGlyph,
    };
    // Ball kinds 1001..1006 take indexes 6..11 and so become Quest16 to Quest21.
    for (int kind = 1001; kind <= 1006; ++kind) {
        quests.push_back(
            [kind](cairo_t* cr, double cx, double cy, double s) { BallDamageGlyph(cr, kind, cx, cy, s); });
    }
    for (size_t i = 0; i < quests.size(); ++i) {
        Glyph glyph = quests[i];
        catalog.Add("Quest" + std::to_string(10 + i), ICON_PX, ICON_PX,
                    [questColor, glyph](cairo_t* cr, double w, double h) {
                        SquareBadge(cr, w, h, questColor, glyph);
                    });
    }

    catalog.Add("IconCoin", ICON_PX, ICON_PX,
                [](cairo_t* cr, double w, double h) { DrawCoinFace(cr, w / 2, h / 2, w / 2 - 3); });
    catalog.Add("IconGold", ICON_PX, ICON_PX, DrawGoldBars);
    // The stone is 56 px wide and centred at y = 34, so its outline reaches from y = 13 to about
    // 60.6 and stays within the 64 px canvas.
    catalog.Add("IconGems", ICON_PX, ICON_PX,
                [](cairo_t* cr, double w, double h) { DrawEmerald(cr, w / 2, h / 2 + 2, w - 8); });
    catalog.Add("IconMedal", ICON_PX, ICON_PX, DrawMedal);
    catalog.Add("IconHealth", ICON_PX, ICON_PX,
                [](cairo_t* cr, double w, double h) { AbilityBadge(cr, w, h, Hex(0xe0364f), HealthGlyph); });
    catalog.Add("IconLives", ICON_PX, ICON_PX,
                [](cairo_t* cr, double w, double h) { AbilityBadge(cr, w, h, Hex(0x5a2a7a), LivesGlyph); });
    catalog.Add("Coin", 48, 48,
                [](cairo_t* cr, double w, double h) { DrawCoinFace(cr, w / 2, h / 2, w / 2 - 2); });
    catalog.Add("HintFinger", 128, 128, DrawHintFinger);
}

}  // namespace artgen
