/*
 * Draws the game's icon with cairo and writes it as one PNG for each listed size. WriteAppIcons
 * calls WriteIcon per size, which paints background, bricks and ball in that order, each over the
 * last. The drawing functions work in master-square units and rely on the scale set beforehand.
 */
#include "AppIcon.h"

#include "Motifs.h"
#include "Paint.h"

#include <fmt/core.h>

#include <cairo.h>

#include <array>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

// Drawn on a 512-pixel square and scaled, so every size shows the same picture.
constexpr double MASTER = 512;
// Below this size the full wall of bricks turns to noise: fewer, larger bricks read better.
constexpr int SMALL_ICON = 32;

void Background(cairo_t* cr) {
    RoundedRect(cr, 0, 0, MASTER, MASTER, MASTER * 0.2);
    FillVertical(cr, 0, MASTER, Hex(0x24357e), Hex(0x0b1030));
    // FillVertical keeps its path, which would otherwise become part of the next shape.
    cairo_new_path(cr);
}

void BrickWall(cairo_t* cr, int rows, int cols) {
    const std::array<Rgb, 3> rowColors = {Hex(0xff4a5c), Hex(0xffa21c), Hex(0x3ad85a)};
    const double margin = MASTER * 0.1;
    const double gap = MASTER * 0.025;
    // Columns and gaps fill the space between the margins: four columns give bricks 92.8 wide,
    // three give 128.
    const double width = (MASTER - 2 * margin - (cols - 1) * gap) / cols;
    const double height = width * 0.5;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            double x = margin + col * (width + gap);
            double y = margin + row * (height + gap);
            DrawMiniBrick(cr, x, y, width, height, rowColors[row % rowColors.size()]);
        }
    }
}

void BallWithTrail(cairo_t* cr) {
    const double cx = MASTER * 0.64;
    const double cy = MASTER * 0.7;
    const double r = MASTER * 0.13;
    // The trail runs back toward the lower left, where the ball came from.
    for (int i = 4; i >= 1; --i) {
        double t = i / 4.0;
        SoftSpot(cr, cx - t * MASTER * 0.3, cy + t * MASTER * 0.15, r * (1.05 - 0.15 * i), Hex(0x34d8ff),
                 0.9 - 0.6 * t);
    }
    DrawBallKind(cr, 1001, cx, cy, r);
}

void WriteIcon(int size, const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    cairo_scale(cr, size / MASTER, size / MASTER);
    Background(cr);
    // The limit is inclusive, so sizes 16, 22, 24 and 32 get the two rows of three.
    if (size <= SMALL_ICON) {
        BrickWall(cr, 2, 3);
    } else {
        BrickWall(cr, 3, 4);
    }
    BallWithTrail(cr);
    cairo_destroy(cr);
    // The status is kept until the surface is released, so a failed write does not leak it when
    // the exception is thrown.
    cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(
            fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
    }
}

}  // namespace

void WriteAppIcons(const std::filesystem::path& dir) {
    // An existing folder is fine. A failed write ends the loop, leaving the icons already written
    // in place.
    std::filesystem::create_directories(dir);
    for (int size : APP_ICON_SIZES) {
        WriteIcon(size, dir / fmt::format("brickstorm-{}.png", size));
    }
}

}  // namespace artgen
