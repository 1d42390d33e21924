/*
 * Paints sixteen boss sprites from a table in which each row picks a body shape, colours, eyes,
 * mouth and horns. AddBossArt registers a callback per row, and DrawBoss then layers the picture
 * from back to front: glow, parts behind the body, body, eyes, mouth. Coordinates are fixed pixels
 * on a 256 pixel canvas, mirrored about x = 128, and FaceY gives the height from which belly, eyes
 * and mouth are placed. The steps share one cairo context, so they empty the path when done and
 * set a round line cap back to butt.
 */
#include "Paint.h"
#include "SpriteCatalog.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace artgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int BOSS_PX = 256;
const Rgb WHITE = {1, 1, 1};
const Rgb INK = Hex(0x140c1e);
// Line width in pixels. A stroke is centred on its path, so half of it falls outside the shape.
constexpr double OUTLINE = 6;

// A new shape needs an outline in BodyPath, or the body has an empty path. FaceY falls back to 128
// for it.
enum class Shape { Blob, Spiky, Block, Ghost, Slime, Winged, Tentacles, Crystal };
enum class Mouth { Fangs, Grin, Roar, Zigzag };
// The crown is drawn by DrawBody, on top of the finished head; the other kinds come from
// DrawBehind, so that the body hides their roots.
enum class Horns { None, Short, Curved, Antennae, Crown };

// One row of the table. The colours are numbers for Hex, and a count of eyes other than 1 or 3 is
// drawn as two.
struct BossLook {
    Shape shape;
    uint32_t body;
    uint32_t eye;  ///< iris colour
    int eyes;      ///< 1, 2 or 3
    Mouth mouth;
    Horns horns;
};

/// Sixteen monsters, varied in outline, colour and face so no two read alike.
const BossLook BOSSES[16] = {
    {Shape::Blob, 0x5fd35a, 0xffd23a, 2, Mouth::Fangs, Horns::Short},
    {Shape::Ghost, 0xb9a6ff, 0x3a7bff, 2, Mouth::Roar, Horns::None},
    {Shape::Spiky, 0xff4f4f, 0xfff04a, 1, Mouth::Zigzag, Horns::None},
    {Shape::Block, 0x8094b8, 0x3dffe0, 2, Mouth::Grin, Horns::Antennae},
    {Shape::Slime, 0x3fd6e0, 0xff4fa0, 3, Mouth::Grin, Horns::None},
    {Shape::Winged, 0x8a4dff, 0xff3a3a, 2, Mouth::Fangs, Horns::Short},
    {Shape::Tentacles, 0xff6fb0, 0x46e05a, 1, Mouth::Roar, Horns::None},
    {Shape::Crystal, 0x7fd8ff, 0x2a4dff, 2, Mouth::Zigzag, Horns::Crown},
    {Shape::Blob, 0xff9a2e, 0x7a2cff, 3, Mouth::Roar, Horns::Curved},
    {Shape::Spiky, 0x2fb59a, 0xff7a1a, 2, Mouth::Grin, Horns::None},
    {Shape::Ghost, 0x5c6a8a, 0xff3a3a, 1, Mouth::Fangs, Horns::None},
    {Shape::Block, 0xd6452a, 0xffe23a, 2, Mouth::Roar, Horns::Curved},
    {Shape::Slime, 0xc8e63a, 0xb03aff, 2, Mouth::Fangs, Horns::Antennae},
    {Shape::Winged, 0xc22a4a, 0xffd23a, 3, Mouth::Grin, Horns::Curved},
    {Shape::Tentacles, 0x4a5cff, 0xff9a2e, 2, Mouth::Zigzag, Horns::Antennae},
    {Shape::Crystal, 0xffc43a, 0xe0204a, 1, Mouth::Roar, Horns::Crown},
};

/// Vertical centre of the face for each body shape.
double FaceY(Shape shape) {
    // Moving a value here shifts belly, eyes and mouth together, since they are set at fixed
    // distances from it: the mouth 44 below, the belly 78 below.
    switch (shape) {
        case Shape::Tentacles:
            return 112;
        case Shape::Slime:
            return 140;
        default:
            return 128;
    }
}

// Only builds the outline and paints nothing, so that DrawBody can use the same shape for filling
// and for the ink line. It starts from an empty path, and the path outlives the save and restore
// pairs, which only undo the scaling.
void BodyPath(cairo_t* cr, Shape shape) {
    cairo_new_path(cr);
    switch (shape) {
        case Shape::Blob:
            cairo_save(cr);
            cairo_translate(cr, 128, 140);
            cairo_scale(cr, 1.0, 0.92);
            Circle(cr, 0, 0, 94);
            cairo_restore(cr);
            break;
        case Shape::Spiky: {
            Points pts;
            // 28 points at steps of PI / 14 make a full turn, starting straight up. The radius
            // switches between 112 and 90, which gives 14 spikes. The first point is at (128,
            // 29.6), because heights are squeezed to 0.95.
            for (int i = 0; i < 28; ++i) {
                double a = -PI / 2 + i * PI / 14;
                double r = (i % 2 == 0) ? 112 : 90;
                pts.emplace_back(128 + r * std::cos(a), 136 + r * 0.95 * std::sin(a));
            }
            Polygon(cr, pts);
            break;
        }
        case Shape::Block:
            RoundedRect(cr, 38, 46, 180, 184, 40);
            break;
        case Shape::Ghost:
            cairo_move_to(cr, 40, 214);
            // Cairo joins the current point to the start of the arc, and that line is the ghost's
            // left side. The hem then runs from right to left in four waves of 44 pixels, from 216
            // back to 40, where the outline began.
            cairo_arc(cr, 128, 124, 88, PI, 2 * PI);
            cairo_line_to(cr, 216, 214);
            for (int i = 0; i < 4; ++i) {
                double x0 = 216 - i * 44;
                cairo_curve_to(cr, x0 - 10, 240, x0 - 34, 240, x0 - 44, 214);
            }
            cairo_close_path(cr);
            break;
        case Shape::Slime:
            cairo_move_to(cr, 22, 222);
            cairo_curve_to(cr, 14, 130, 70, 44, 128, 44);
            cairo_curve_to(cr, 186, 44, 242, 130, 234, 222);
            cairo_curve_to(cr, 200, 236, 56, 236, 22, 222);
            cairo_close_path(cr);
            break;
        case Shape::Winged:
            // Smaller than the other bodies, which leaves room for the wings at the sides.
            Circle(cr, 128, 140, 80);
            break;
        case Shape::Tentacles:
            cairo_save(cr);
            cairo_translate(cr, 128, 116);
            cairo_scale(cr, 1.0, 0.88);
            Circle(cr, 0, 0, 90);
            cairo_restore(cr);
            break;
        case Shape::Crystal:
            Polygon(cr, {{128, 30}, {214, 80}, {220, 184}, {128, 240}, {36, 184}, {42, 80}});
            break;
    }
}

// Works on the path the caller has just built and leaves none behind. The fill comes first, so
// that the full width of the ink line stays visible on top of it.
void OutlinedFill(cairo_t* cr, Rgb color, double lightX, double lightY, double radius) {
    FillShaded(cr, lightX, lightY, radius, color);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, OUTLINE);
    cairo_new_path(cr);
}

// Must run before DrawBody: wings, tentacles, drips and horns start inside the body's outline or
// at its edge, and the body painted over them hides the joints.
void DrawBehind(cairo_t* cr, const BossLook& look, Rgb body) {
    if (look.shape == Shape::Winged) {
        for (int side = -1; side <= 1; side += 2) {
            // Mirrors a distance from the middle: X(60) is 68 on the left and 188 on the right, so
            // one set of points draws both wings.
            auto X = [side](double dx) { return 128 + side * dx; };
            cairo_new_path(cr);
            cairo_move_to(cr, X(60), 110);
            cairo_curve_to(cr, X(90), 60, X(112), 50, X(124), 40);
            cairo_line_to(cr, X(118), 120);
            cairo_curve_to(cr, X(108), 112, X(100), 118, X(100), 134);
            cairo_curve_to(cr, X(90), 126, X(80), 134, X(82), 150);
            cairo_curve_to(cr, X(74), 144, X(66), 150, X(60), 160);
            cairo_close_path(cr);
            OutlinedFill(cr, Darken(body, 0.25), X(110), 60, 120);
        }
    }
    if (look.shape == Shape::Tentacles) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Five arms stand 33 pixels apart, from x = 62 to 194, and neighbours sway opposite ways.
        // Each path is stroked twice, 30 wide in ink and then 18 wide in the body colour, which
        // leaves an outline of 6 pixels on both sides.
        for (int i = 0; i < 5; ++i) {
            double x = 62 + i * 33;
            double sway = (i % 2 == 0) ? 16 : -16;
            cairo_move_to(cr, x, 170);
            cairo_curve_to(cr, x + sway, 200, x - sway, 215, x + sway * 0.6, 242);
            for (int pass = 0; pass < 2; ++pass) {
                SetColor(cr, pass == 0 ? INK : Darken(body, 0.12));
                cairo_set_line_width(cr, pass == 0 ? 30 : 30 - 2 * OUTLINE);
                cairo_stroke_preserve(cr);
            }
            cairo_new_path(cr);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    if (look.shape == Shape::Slime) {
        // Drips hang from under the rim; the body drawn on top hides where they join.
        for (auto [x, len] : {std::pair{70.0, 14.0}, std::pair{168.0, 20.0}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 9, 214);
            cairo_line_to(cr, x - 8, 226 + len);
            // Going backwards from PI to 0 passes through the bottom, as y grows downwards, and so
            // rounds the tip. The forward arc would cut a notch into it.
            cairo_arc_negative(cr, x, 226 + len, 8, PI, 0);
            cairo_line_to(cr, x + 9, 214);
            cairo_close_path(cr);
            OutlinedFill(cr, body, x - 3, 226, 40);
        }
    }
    Rgb bone = Hex(0xf3e7c9);
    switch (look.horns) {
        case Horns::Short:
            for (int side = -1; side <= 1; side += 2) {
                Polygon(cr, {{128 + side * 34, 66}, {128 + side * 72, 14}, {128 + side * 74, 76}});
                OutlinedFill(cr, bone, 128 + side * 60, 30, 60);
            }
            break;
        case Horns::Curved:
            for (int side = -1; side <= 1; side += 2) {
                auto X = [side](double dx) { return 128 + side * dx; };
                cairo_new_path(cr);
                cairo_move_to(cr, X(46), 80);
                cairo_curve_to(cr, X(90), 60, X(118), 50, X(116), 6);
                cairo_curve_to(cr, X(140), 50, X(110), 100, X(70), 110);
                cairo_close_path(cr);
                OutlinedFill(cr, bone, X(100), 30, 90);
            }
            break;
        case Horns::Antennae:
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, 128 + side * 24, 70);
                cairo_curve_to(cr, 128 + side * 30, 40, 128 + side * 56, 30, 128 + side * 64, 22);
                SetColor(cr, INK);
                cairo_set_line_width(cr, 8);
                cairo_stroke(cr);
                // The glow goes down before the bulb, so that it shows only as a halo around it.
                SoftSpot(cr, 128 + side * 64, 22, 22, Hex(0xfff6a0), 0.8);
                Circle(cr, 128 + side * 64, 22, 11);
                OutlinedFill(cr, Hex(0xfff06a), 128 + side * 60, 18, 14);
            }
            break;
        case Horns::Crown:
        case Horns::None:
            break;
    }
}

// The belly and surface details are painted before the ink line, so that they can't cover its
// inner half. The path is built again for that line, since the fills in between have used up the
// first one and a restore doesn't bring a path back.
void DrawBody(cairo_t* cr, const BossLook& look, Rgb body) {
    BodyPath(cr, look.shape);
    FillShaded(cr, 96, 90, 200, body);
    // Belly: a lighter patch on the lower body, clipped to the outline.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_save(cr);
    // For most shapes the patch is centred at y = 206 and is 44 pixels high above and below that.
    cairo_translate(cr, 128, FaceY(look.shape) + 78);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, 74);
    cairo_restore(cr);
    SetColor(cr, Lighten(body, 0.5), 0.35);
    cairo_fill(cr);
    if (look.shape == Shape::Crystal) {
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, WHITE, 0.35);
        // Each line starts at a corner of the crystal in BodyPath and runs inwards. If those
        // corners move, these points must move too.
        for (auto [x0, y0, x1, y1] :
             {std::array<double, 4>{128, 30, 128, 78}, std::array<double, 4>{42, 80, 84, 100},
              std::array<double, 4>{214, 80, 172, 100}, std::array<double, 4>{36, 184, 80, 170},
              std::array<double, 4>{220, 184, 176, 170}, std::array<double, 4>{128, 240, 128, 210}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        }
        cairo_stroke(cr);
    }
    if (look.shape == Shape::Block) {
        // Four studs, 20 pixels in from the sides of the block in BodyPath, which puts them inside
        // its rounded corners.
        for (auto [x, y] : {std::pair{58.0, 66.0}, std::pair{198.0, 66.0}, std::pair{58.0, 210.0},
                            std::pair{198.0, 210.0}}) {
            Circle(cr, x, y, 7);
            FillRadial(cr, x - 2, y - 2, 8, Lighten(body, 0.6), Darken(body, 0.5));
            StrokeKeep(cr, INK, 2);
            cairo_new_path(cr);
        }
    }
    cairo_restore(cr);
    BodyPath(cr, look.shape);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, OUTLINE);
    cairo_new_path(cr);
    // Gloss on the upper left.
    cairo_save(cr);
    BodyPath(cr, look.shape);
    cairo_clip(cr);
    cairo_translate(cr, 88, 78);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1.0, 0.45);
    Circle(cr, 0, 0, 44);
    cairo_restore(cr);
    SetColor(cr, WHITE, 0.3);
    cairo_fill(cr);
    if (look.horns == Horns::Crown) {
        // The crystal's point reaches up to y = 30, so its crown sits higher. The base of the
        // crown is then at y = 60 and still overlaps the head.
        double y = look.shape == Shape::Crystal ? 26 : 40;
        Polygon(
            cr,
            {{86, y + 34}, {90, y}, {108, y + 20}, {128, y - 12}, {148, y + 20}, {166, y}, {170, y + 34}});
        OutlinedFill(cr, Hex(0xffd23a), 110, y, 60);
        Circle(cr, 128, y + 18, 7);
        SetColor(cr, Hex(0xe0204a));
        cairo_fill(cr);
    }
}

// The side value is 1 for the left eye, -1 for the right and 0 for a middle one. It moves the iris
// and pupil towards the nose and tilts the brow: with 1 the right end is lower, with 0 the brow is
// level.
void Eye(cairo_t* cr, double x, double y, double r, Rgb iris, int side) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 1.1);
    Circle(cr, 0, 0, r);
    // Undoing the stretch before painting keeps the ellipse in the path, but lets the ink line
    // have an even width and the gradient use canvas coordinates.
    cairo_restore(cr);
    FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.4, WHITE, Hex(0xd8dcea));
    StrokeKeep(cr, INK, OUTLINE * 0.7);
    cairo_new_path(cr);
    double px = x + side * r * 0.12;
    double py = y + r * 0.15;
    Circle(cr, px, py, r * 0.58);
    FillRadial(cr, px, py, r * 0.58, Lighten(iris, 0.35), Darken(iris, 0.3));
    cairo_new_path(cr);
    Circle(cr, px, py, r * 0.3);
    SetColor(cr, INK);
    cairo_fill(cr);
    Circle(cr, px - r * 0.2, py - r * 0.22, r * 0.16);
    SetColor(cr, WHITE, 0.95);
    cairo_fill(cr);
    // An angry brow slanting down toward the middle of the face.
    cairo_move_to(cr, x - r * 1.05, y - r * 1.2 - side * r * 0.3);
    cairo_line_to(cr, x + r * 1.05, y - r * 1.2 + side * r * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, INK);
    cairo_set_line_width(cr, r * 0.42);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void DrawEyes(cairo_t* cr, const BossLook& look) {
    Rgb iris = Hex(look.eye);
    double fy = FaceY(look.shape);
    switch (look.eyes) {
        case 1:
            Eye(cr, 128, fy - 14, 34, iris, 0);
            break;
        // The outer pair is smaller and lower; the middle eye sits 36 pixels above them and looks
        // straight ahead.
        case 3:
            Eye(cr, 82, fy - 2, 17, iris, 1);
            Eye(cr, 174, fy - 2, 17, iris, -1);
            Eye(cr, 128, fy - 38, 19, iris, 0);
            break;
        default:
            Eye(cr, 90, fy - 10, 23, iris, 1);
            Eye(cr, 166, fy - 10, 23, iris, -1);
            break;
    }
}

// The x value is the middle of the top edge, and the tip points down by h.
void Tooth(cairo_t* cr, double x, double y, double w, double h) {
    Polygon(cr, {{x - w / 2, y}, {x + w / 2, y}, {x, y + h}});
    SetColor(cr, WHITE);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokeKeep(cr, INK, 2);
    cairo_new_path(cr);
}

void DrawMouth(cairo_t* cr, const BossLook& look) {
    // This is y = 172 for most shapes, 156 for tentacles and 184 for slime.
    double my = FaceY(look.shape) + 44;
    Rgb inside = Hex(0x5a0f22);
    switch (look.mouth) {
        case Mouth::Fangs:
            cairo_move_to(cr, 84, my - 6);
            // The first curve is the lower lip and the second returns along the upper one. In the
            // middle they lie 18 and 3 pixels below my, and the fangs end at my + 24, beyond the
            // lower lip.
            cairo_curve_to(cr, 100, my + 26, 156, my + 26, 172, my - 6);
            cairo_curve_to(cr, 150, my + 6, 106, my + 6, 84, my - 6);
            cairo_close_path(cr);
            SetColor(cr, inside);
            cairo_fill_preserve(cr);
            StrokeKeep(cr, INK, 4);
            cairo_new_path(cr);
            Tooth(cr, 106, my + 2, 14, 22);
            Tooth(cr, 150, my + 2, 14, 22);
            break;
        case Mouth::Grin:
            cairo_move_to(cr, 70, my - 10);
            cairo_curve_to(cr, 90, my + 44, 166, my + 44, 186, my - 10);
            cairo_close_path(cr);
            SetColor(cr, inside);
            cairo_fill_preserve(cr);
            StrokeKeep(cr, INK, 4);
            cairo_new_path(cr);
            // Six teeth, 16 wide and 17.6 apart, cover x = 76 to 180, which keeps them within the
            // mouth's corners at 70 and 186.
            for (int i = 0; i < 6; ++i) {
                Tooth(cr, 84 + i * 17.6, my - 8 + (i == 0 || i == 5 ? 4 : 0), 16, 14);
            }
            break;
        case Mouth::Roar: {
            cairo_save(cr);
            cairo_translate(cr, 128, my + 4);
            cairo_scale(cr, 1.0, 0.75);
            Circle(cr, 0, 0, 30);
            cairo_restore(cr);
            SetColor(cr, inside);
            cairo_fill_preserve(cr);
            StrokeKeep(cr, INK, 4);
            cairo_new_path(cr);
            cairo_save(cr);
            // The tongue spans my + 8 to my + 24. The mouth ends at my + 26.5, so the tongue fits
            // without a clip.
            cairo_translate(cr, 128, my + 16);
            cairo_scale(cr, 1.0, 0.5);
            Circle(cr, 0, 0, 16);
            cairo_restore(cr);
            SetColor(cr, Hex(0xff5a7a));
            cairo_fill(cr);
            Tooth(cr, 112, my - 17, 10, 14);
            Tooth(cr, 144, my - 17, 10, 14);
            break;
        }
        case Mouth::Zigzag: {
            Points pts;
            for (int i = 0; i <= 8; ++i) {
                pts.emplace_back(80 + i * 12, my + ((i % 2 == 0) ? 0 : 14));
            }
            // With an empty path the first line_to acts as a move, so the loop needs no special
            // first point. A leftover path would be joined to the mouth.
            cairo_new_path(cr);
            for (auto [x, y] : pts) {
                cairo_line_to(cr, x, y);
            }
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, INK);
            cairo_set_line_width(cr, 9);
            // The path is kept for a second, thinner stroke: 9 pixels of ink under 3 of white
            // leave 3 of ink on each side.
            cairo_stroke_preserve(cr);
            SetColor(cr, WHITE);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            break;
        }
    }
}

// The order of the calls is the order of the layers, so eyes and mouth must come after the body,
// which would otherwise paint over them.
void DrawBoss(cairo_t* cr, const BossLook& look) {
    Rgb body = Hex(look.body);
    SoftSpot(cr, 128, 136, 128, body, 0.35);
    DrawBehind(cr, look, body);
    DrawBody(cr, look, body);
    DrawEyes(cr, look);
    DrawMouth(cr, look);
}

}  // namespace

void AddBossArt(SpriteCatalog& catalog) {
    // The count must match the size of BOSSES. Row 0 becomes Boss01 and row 15 Boss16, so
    // reordering rows changes which monster a name shows.
    for (int i = 0; i < 16; ++i) {
        const BossLook look = BOSSES[i];
        // The callback holds its own copy of the row. It ignores the size it is given, since the
        // drawing uses fixed pixels: a different BOSS_PX would not scale the monster.
        catalog.Add(fmt::format("Boss{:02}", i + 1), BOSS_PX, BOSS_PX,
                    [look](cairo_t* cr, double, double) { DrawBoss(cr, look); });
    }
}

}  // namespace artgen
