/*
 * Paints the ball sprites with cairo and adds them to the catalog. AddBallArt registers a plain
 * white sphere and one sprite for each kind from 1001 to 1006, whose callback goes through
 * DrawBallKind to the painter for that kind. The painters place their shapes in fractions of r
 * around the centre and layer them from back to front. They share one cairo context, so paths are
 * emptied between shapes and a changed line cap is set back.
 */
#include "Motifs.h"
#include "SpriteCatalog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int BALL_PX = 64;

void Normal(cairo_t* cr, double cx, double cy, double r) {
    Rgb cyan = Hex(0x34d8ff);
    SoftSpot(cr, cx, cy, r * 1.12, cyan, 0.7);
    GlossySphere(cr, cx, cy, r * 0.9, Hex(0xe8f8ff));
    Circle(cr, cx, cy, r * 0.9);
    StrokeKeep(cr, cyan, r * 0.12);
    // Empties the path so that the inner circle's stroke can't take the outer ring with it.
    cairo_new_path(cr);
    Circle(cr, cx, cy, r * 0.55);
    StrokeKeep(cr, cyan, r * 0.05, 0.45);
    cairo_new_path(cr);
}

void Explode(cairo_t* cr, double cx, double cy, double r) {
    Star(cr, cx, cy, r * 1.08, r * 0.62, 10, PI / 10);
    FillRadial(cr, cx, cy, r * 1.08, Hex(0xfff27a), Hex(0xff8a00));
    StrokeKeep(cr, Hex(0xb83a00), r * 0.05);
    cairo_new_path(cr);
    GlossySphere(cr, cx, cy, r * 0.66, Hex(0xff4a1c));
    // A glowing core suggests the charge inside.
    SoftSpot(cr, cx + r * 0.08, cy + r * 0.12, r * 0.35, Hex(0xffe066), 0.8);
}

void Sniper(cairo_t* cr, double cx, double cy, double r) {
    Rgb blue = Hex(0x2d6cff);
    GlossySphere(cr, cx, cy, r * 0.82, blue);
    Rgb white = {1, 1, 1};
    Circle(cr, cx, cy, r * 0.5);
    StrokeKeep(cr, white, r * 0.09, 0.95);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four arms a quarter turn apart run from 0.25 r out past the sphere's edge at 0.82 r. They
    // form one path, stroked dark and then white at half the width, which leaves 0.05 r of dark on
    // each side.
    for (int i = 0; i < 4; ++i) {
        double a = i * PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.05, cy + std::sin(a) * r * 1.05);
    }
    SetColor(cr, Darken(blue, 0.6));
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke_preserve(cr);
    SetColor(cr, white);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // With their round caps the arms stop 0.15 r from the centre, so a dot of 0.11 r stays clear
    // of them.
    Circle(cr, cx, cy, r * 0.11);
    SetColor(cr, Hex(0xff3048));
    cairo_fill(cr);
}

void Divide(cairo_t* cr, double cx, double cy, double r) {
    Rgb green = Hex(0x3ad85a);
    // Two half-spheres drifting apart across a diagonal seam.
    double seam = -PI / 4;
    double rr = r * 0.84;
    for (int side = 0; side < 2; ++side) {
        // Since y grows downwards, the first half starts at -45 degrees and moves to the upper
        // left, the second at 135 degrees and moves to the lower right. The arc runs backwards so
        // that it bulges the way the half moves, and closing it draws the flat cut. With r = 30
        // each half shifts by 3 pixels.
        double a0 = seam + side * PI;
        double off = r * 0.1;
        double ox = std::cos(a0 - PI / 2) * off;
        double oy = std::sin(a0 - PI / 2) * off;
        cairo_new_path(cr);
        cairo_arc_negative(cr, cx + ox, cy + oy, rr, a0, a0 - PI);
        cairo_close_path(cr);
        FillShaded(cr, cx - r * 0.35, cy - r * 0.4, r * 1.4, green);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        StrokeKeep(cr, Darken(green, 0.6), std::max(1.0, r * 0.06));
        cairo_new_path(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.32, cy - r * 0.46);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, r * 0.3);
    cairo_restore(cr);
    SetColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
    // Small twins flying off along the seam hint at the split.
    GlossySphere(cr, cx + r * 0.78, cy + r * 0.78, r * 0.2, Lighten(green, 0.2));
    GlossySphere(cr, cx - r * 0.78, cy - r * 0.78, r * 0.2, Lighten(green, 0.2));
}

void Lightning(cairo_t* cr, double cx, double cy, double r) {
    SoftSpot(cr, cx, cy, r * 1.1, Hex(0xfff06a), 0.6);
    GlossySphere(cr, cx, cy, r * 0.82, Hex(0xffc814));
    // Corners in units of r, y downwards. The tips at 1.02 r stick out beyond the sphere of 0.82
    // r.
    Points bolt = {{0.18, -1.02}, {-0.42, 0.08}, {-0.04, 0.08}, {-0.22, 1.02},
                   {0.44, -0.16}, {0.04, -0.16}, {0.3, -1.02}};
    Points pts;
    for (auto [x, y] : bolt) {
        pts.emplace_back(cx + x * r, cy + y * r);
    }
    Polygon(cr, pts);
    SetColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, Hex(0xc65a00), r * 0.08);
    cairo_new_path(cr);
}

void Plague(cairo_t* cr, double cx, double cy, double r) {
    Rgb purple = Hex(0x9a3ee0);
    Rgb toxic = Hex(0xa8ff3e);
    SoftSpot(cr, cx, cy, r * 1.1, Hex(0x7dff5a), 0.35);
    // The shell is raised a little and ends 0.74 r below the centre, which leaves room for the
    // drip that reaches down to 1.04 r.
    GlossySphere(cr, cx, cy - r * 0.06, r * 0.8, purple);
    // Toxic ooze: spots on the shell and a drip running off the bottom.
    struct Spot {
        double x, y, s;
    };
    for (Spot s : {Spot{-0.32, 0.18, 0.2}, Spot{0.28, -0.1, 0.14}, Spot{0.05, 0.42, 0.12}}) {
        Circle(cr, cx + s.x * r, cy + s.y * r, s.s * r);
        FillRadial(cr, cx + s.x * r, cy + s.y * r, s.s * r, Lighten(toxic, 0.4), Darken(toxic, 0.2));
        cairo_new_path(cr);
    }
    // A drop of ooze falling from the bottom of the shell.
    double dx = cx + r * 0.2;
    double dy = cy + r * 0.86;
    cairo_new_path(cr);
    // The outline starts at the tip, inside the shell, goes down the right side, round the lower
    // half circle and back up the left. The curves must end at dx plus or minus 0.14 r, where the
    // arc begins and ends.
    cairo_move_to(cr, dx, dy - r * 0.3);
    cairo_curve_to(cr, dx + r * 0.04, dy - r * 0.12, dx + r * 0.14, dy - r * 0.04, dx + r * 0.14,
                   dy + r * 0.04);
    cairo_arc(cr, dx, dy + r * 0.04, r * 0.14, 0, PI);
    cairo_curve_to(cr, dx - r * 0.14, dy - r * 0.04, dx - r * 0.04, dy - r * 0.12, dx, dy - r * 0.3);
    cairo_close_path(cr);
    SetColor(cr, toxic);
    cairo_fill_preserve(cr);
    StrokeKeep(cr, Darken(toxic, 0.5), 1.0, 0.8);
    cairo_new_path(cr);
    for (Spot s : {Spot{0.72, -0.74, 0.14}, Spot{0.92, -0.42, 0.09}, Spot{-0.8, -0.7, 0.08}}) {
        Circle(cr, cx + s.x * r, cy + s.y * r, s.s * r);
        SetColor(cr, toxic, 0.9);
        cairo_fill_preserve(cr);
        StrokeKeep(cr, Darken(toxic, 0.5), 1.0, 0.8);
        cairo_new_path(cr);
    }
}

}  // namespace

void DrawBallKind(cairo_t* cr, int kind, double cx, double cy, double r) {
    switch (kind) {
        case 1002:
            Explode(cr, cx, cy, r);
            break;
        case 1003:
            Sniper(cr, cx, cy, r);
            break;
        case 1004:
            Divide(cr, cx, cy, r);
            break;
        case 1005:
            Lightning(cr, cx, cy, r);
            break;
        case 1006:
            Plague(cr, cx, cy, r);
            break;
        // Kind 1001 ends up here, and so does an unknown number.
        default:
            Normal(cr, cx, cy, r);
            break;
    }
}

void AddBallArt(SpriteCatalog& catalog) {
    catalog.Add("Ball", BALL_PX, BALL_PX, [](cairo_t* cr, double w, double h) {
        GlossySphere(cr, w / 2, h / 2, w / 2 - 2, {1, 1, 1});
    });
    // A new kind needs both this range and a case in DrawBallKind; otherwise its sprite shows the
    // normal ball. The kind is captured by value, so the callback doesn't depend on the loop
    // variable.
    for (int kind = 1001; kind <= 1006; ++kind) {
        catalog.Add("Ball" + std::to_string(kind), BALL_PX, BALL_PX, [kind](cairo_t* cr, double w, double h) {
            DrawBallKind(cr, kind, w / 2, h / 2, w / 2 - 2);
        });
    }
}

}  // namespace artgen
