/*
 * Draws a pacing run into one PNG with cairo: two stacked panels share a time axis, the level
 * above and the logs of the currencies below. Draw first scans rows, events and sittings for the
 * latest time and the largest values, and from these builds one Axis and two Panels, which the
 * helpers then use to turn seconds and amounts into pixels. Painting order matters, since later
 * shapes cover earlier ones: sittings, frames, curves, marks, then time labels and legend. Having
 * any sitting is what switches the axis from log to calendar time. The helpers share the cairo
 * context's colour, line width and font size, so each sets what it needs.
 */
#include "autoplay/PacingPlot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Margins around the panels, in pixels. With the 1400 by 820 picture they leave a plot 1290 wide
// and two panels of (820 - 40 - 50 - 60) / 2 = 335 high; LEFT also has to hold the value labels
// that Frame writes from x = 8.
constexpr double LEFT = 80.0;
constexpr double RIGHT = 30.0;
constexpr double TOP = 40.0;
constexpr double GAP = 50.0;
constexpr double BOTTOM = 60.0;
/// Height of a reborn's mark, up from the bottom of the plot.
constexpr double REBORN_TICK = 16.0;
/// Size of an event's label, and the room its line of text takes across.
constexpr double MARK_FONT = 11.0;
constexpr double MARK_LINE = 13.0;
/// Space between two labels stacked on one line of events.
constexpr double MARK_SPACING = 6.0;
/// The axis starts at ten seconds: a log axis needs a start above 0, and nothing is sampled sooner.
constexpr double FIRST_SECONDS = 10.0;

struct Tick {
    double seconds;
    const char* label;
};

// Must stay in ascending order: Ticks() stops at the first entry past the end of the axis.
constexpr Tick TIME_TICKS[] = {
    {10, "10 s"},   {60, "1 min"},      {600, "10 min"},      {3600, "1 h"},        {6 * 3600, "6 h"},
    {86400, "1 d"}, {7 * 86400, "7 d"}, {14 * 86400, "14 d"}, {30 * 86400, "30 d"}, {60 * 86400, "60 d"},
};

struct Rgb {
    double r, g, b;
};

constexpr Rgb LEVEL_COLOUR{0.1, 0.1, 0.1};
constexpr Rgb COIN_COLOUR{0.85, 0.6, 0.0};
constexpr Rgb GOLD_COLOUR{0.8, 0.3, 0.0};
constexpr Rgb GEMS_COLOUR{0.5, 0.1, 0.8};
constexpr Rgb UNLOCK_COLOUR{0.2, 0.4, 0.9};
constexpr Rgb REBORN_COLOUR{0.1, 0.65, 0.2};
constexpr Rgb BOSS_COLOUR{0.9, 0.1, 0.1};

// A horizontal strip of the picture and the range of values it shows, lowest at its bottom edge.
struct Panel {
    double top;
    double height;
    double lowest;
    double highest;

    // Pixel rows count downwards, so the share of the range is taken off the bottom edge. With top
    // 40, height 335 and a range of 0 to 100, a value of 25 lands at 40 + 335 - 0.25 * 335 =
    // 291.25. Values outside the range are held at the edges.
    double Y(double value) const {
        // An empty range would divide by zero; a span of 1 puts everything on the bottom edge
        // instead.
        const double span = highest > lowest ? highest - lowest : 1.0;
        return top + height - (std::clamp(value, lowest, highest) - lowest) / span * height;
    }
};

constexpr double HOUR = 3600.0;
constexpr double DAY = 86400.0;
/// Most time labels a calendar axis writes.
constexpr double MOST_CALENDAR_TICKS = 16.0;
constexpr Rgb SITTING_COLOUR{0.55, 0.75, 1.0};

/// Log-scaled seconds, or calendar time drawn straight.
class Axis {
  public:
    // Both forms keep _high above _low, which X() divides by: the log axis covers at least 10 to
    // 100 seconds (1 to 2 in log10), the calendar axis at least one hour.
    Axis(double endSeconds, double width, bool calendar)
        : _calendar(calendar),
          _low(calendar ? 0.0 : std::log10(FIRST_SECONDS)),
          _high(calendar ? std::max(endSeconds, HOUR)
                         : std::log10(std::max(endSeconds, FIRST_SECONDS * 10.0))),
          _width(width) {}
    // On a log axis ending at 100000 s, _low is 1 and _high 5, so 1000 s falls halfway: 80 + (3 -
    // 1) / (5 - 1) * 1290 = 725. Times before ten seconds are raised to it first, so log10 never
    // sees 0.
    double X(double seconds) const {
        const double at = _calendar ? seconds : std::log10(std::max(seconds, FIRST_SECONDS));
        return LEFT + (std::clamp(at, _low, _high) - _low) / (_high - _low) * _width;
    }
    // The end in plain seconds, whichever scale is used. On the log axis it comes back through
    // pow, so it can differ from the time given by a rounding error.
    double End() const { return _calendar ? _high : std::pow(10.0, _high); }
    bool Calendar() const { return _calendar; }

    /// Where the time labels go: the fixed log ticks, or whole hours or days.
    std::vector<std::pair<double, std::string>> Ticks() const {
        std::vector<std::pair<double, std::string>> ticks;
        if (!_calendar) {
            for (const Tick& tick : TIME_TICKS) {
                // The small tolerance keeps a tick that sits exactly on the end, such as 10 min
                // for a run of 600 s, when End() comes back a hair too low.
                if (tick.seconds > End() * 1.0001) {
                    break;
                }
                ticks.emplace_back(tick.seconds, tick.label);
            }
            return ticks;
        }
        // Under two days the labels count hours, from there on days.
        const bool days = End() >= 2 * DAY;
        const double unit = days ? DAY : HOUR;
        // Whole units only, widened as the run grows: 30 days give ceil(30 / 16) = 2, so a label
        // every second day, and 36 hours give ceil(36 / 16) = 3, a label every three hours.
        const double step = std::max(1.0, std::ceil(End() / unit / MOST_CALENDAR_TICKS)) * unit;
        for (double at = 0.0; at <= End() * 1.0001; at += step) {
            ticks.emplace_back(at, std::to_string(std::llround(at / unit)) + (days ? " d" : " h"));
        }
        return ticks;
    }

  private:
    bool _calendar;
    double _low;
    double _high;
    double _width;
};

void Colour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Label(cairo_t* cr, double x, double y, const std::string& text, double size = 12.0) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Zero and negative amounts have no logarithm and are drawn at 0, the same height as an amount of
// 1.
double Log10(int64_t amount) {
    return amount > 0 ? std::log10(static_cast<double>(amount)) : 0.0;
}

// Joins the rows in the order given, so they have to be sorted by time. value picks the number to
// plot and must already be in the panel's scale, which is why the currencies pass through Log10
// first. Empty rows draw nothing.
void Line(cairo_t* cr, const std::vector<PacingReport::Row>& rows, const Axis& axis, const Panel& panel,
          Rgb colour, const std::function<double(const PacingReport::Row&)>& value) {
    Colour(cr, colour);
    cairo_set_line_width(cr, 2.0);
    bool first = true;
    for (const PacingReport::Row& row : rows) {
        const double x = axis.X(row.Seconds);
        const double y = panel.Y(value(row));
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

// Draws value lines with their numbers, then time lines, and the black border last so that it
// covers the ends of the grey ones. step must be above 0, or the value loop would not end.
void Frame(cairo_t* cr, const Axis& axis, const Panel& panel, const std::string& title, double step) {
    Colour(cr, {0.85, 0.85, 0.85});
    cairo_set_line_width(cr, 1.0);
    // Starts at the first multiple of step inside the panel; the 1e-9 keeps the top line when
    // repeated additions overshoot slightly.
    for (double v = std::ceil(panel.lowest / step) * step; v <= panel.highest + 1e-9; v += step) {
        cairo_move_to(cr, LEFT, panel.Y(v));
        cairo_line_to(cr, axis.X(axis.End()), panel.Y(v));
        cairo_stroke(cr);
        Colour(cr, {0.3, 0.3, 0.3});
        Label(cr, 8.0, panel.Y(v) + 4.0, std::to_string(static_cast<int64_t>(std::llround(v))));
        // The number was written in dark grey, so the next line needs the light colour set again.
        Colour(cr, {0.85, 0.85, 0.85});
    }
    for (const auto& [seconds, label] : axis.Ticks()) {
        cairo_move_to(cr, axis.X(seconds), panel.top);
        cairo_line_to(cr, axis.X(seconds), panel.top + panel.height);
        cairo_stroke(cr);
    }
    Colour(cr, {0, 0, 0});
    cairo_rectangle(cr, LEFT, panel.top, axis.X(axis.End()) - LEFT, panel.height);
    cairo_stroke(cr);
    Label(cr, LEFT + 6.0, panel.top - 8.0, title, 14.0);
}

// Expects events in time order, since a label is only compared with the one written before it.
void Marks(cairo_t* cr, const std::vector<PacingReport::Event>& events, const Axis& axis, double top,
           double bottom) {
    cairo_set_line_width(cr, 1.0);
    // cairo_text_extents below measures with the current font size, so it has to equal the size
    // Label writes with.
    cairo_set_font_size(cr, MARK_FONT);
    // Events close together in time (two balls opened in one second) stack their labels down
    // the line instead of writing them over each other.
    double lastLabelX = -MARK_LINE;
    // Where the next label may start when it is too close to the last one, as a pixel row.
    double freeFrom = top + 4.0;
    for (const PacingReport::Event& event : events) {
        Rgb colour{};
        switch (event.Kind) {
            case PacingReport::EventKind::Unlock:
                colour = UNLOCK_COLOUR;
                break;
            case PacingReport::EventKind::Reborn:
                colour = REBORN_COLOUR;
                break;
            case PacingReport::EventKind::Boss:
                colour = BOSS_COLOUR;
                break;
            // Talents, evolutions, quests and round levels get no mark.
            default:
                continue;
        }
        const double x = axis.X(event.Seconds);
        Colour(cr, colour, 0.55);
        // Reborns can come every few minutes for weeks: full-height lines would hide the curves.
        cairo_move_to(cr, x, event.Kind == PacingReport::EventKind::Reborn ? bottom - REBORN_TICK : top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        if (event.Kind == PacingReport::EventKind::Unlock || event.Kind == PacingReport::EventKind::Boss) {
            const std::string text =
                event.Kind == PacingReport::EventKind::Boss ? "boss " + event.What : event.What;
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text.c_str(), &extents);
            // Labels run downwards, so x_advance is the height one takes. With top 40, a label of
            // length 30 at x = 500 starts at 44 and leaves freeFrom at 80; another at x = 505 is
            // less than 13 pixels on and starts at 80.
            double labelY = x - lastLabelX < MARK_LINE ? freeFrom : top + 4.0;
            // A stack that would run out of the plot starts again at the top, over the earlier
            // labels.
            if (labelY + extents.x_advance > bottom) {
                labelY = top + 4.0;
            }
            lastLabelX = x;
            freeFrom = labelY + extents.x_advance + MARK_SPACING;
            cairo_save(cr);
            cairo_translate(cr, x + 3.0, labelY);
            // A quarter turn makes the text read downwards from the translated origin; the backing
            // and the text are both placed in the turned coordinates, until cairo_restore undoes
            // them.
            cairo_rotate(cr, M_PI / 2.0);
            // A pale backing, or a label over weeks of dense level curve is lost in it.
            Colour(cr, {1, 1, 1}, 0.8);
            cairo_rectangle(cr, -1.0, extents.y_bearing - 1.0, extents.x_advance + 2.0, extents.height + 2.0);
            cairo_fill(cr);
            Colour(cr, colour);
            Label(cr, 0.0, 0.0, text, MARK_FONT);
            cairo_restore(cr);
        }
    }
}

/// The player's sittings as pale bands behind both panels, at least a pixel wide each.
void Sittings(cairo_t* cr, const std::vector<PacingReport::Sitting>& sittings, const Axis& axis, double top,
              double bottom) {
    Colour(cr, SITTING_COLOUR, 0.35);
    for (const PacingReport::Sitting& sitting : sittings) {
        const double from = axis.X(sitting.From);
        // Rectangles only gather in the path here. A sitting whose To still equals its From gets
        // the one pixel.
        cairo_rectangle(cr, from, top, std::max(axis.X(sitting.To) - from, 1.0), bottom - top);
    }
    // One fill for the whole path: bands that overlap, as one-pixel sittings can, keep the same
    // paleness instead of darkening where they meet.
    cairo_fill(cr);
}

// Entries stand 130 pixels apart in one row. Drawn from x = 410, the seventh starts at 1190,
// inside the picture's 1400.
void Legend(cairo_t* cr, double x, double y) {
    const std::pair<Rgb, const char*> entries[] = {
        {LEVEL_COLOUR, "level"},      {COIN_COLOUR, "log10 coins"}, {GOLD_COLOUR, "log10 gold"},
        {GEMS_COLOUR, "log10 gems"},  {UNLOCK_COLOUR, "unlock"},    {REBORN_COLOUR, "reborn"},
        {BOSS_COLOUR, "boss beaten"},
    };
    for (const auto& [colour, name] : entries) {
        Colour(cr, colour);
        cairo_rectangle(cr, x, y - 9.0, 18.0, 10.0);
        cairo_fill(cr);
        Colour(cr, {0, 0, 0});
        Label(cr, x + 24.0, y, name);
        x += 130.0;
    }
}

}  // namespace

void PacingPlot::Draw(const std::vector<PacingReport::Row>& rows,
                      const std::vector<PacingReport::Event>& events,
                      const std::vector<PacingReport::Sitting>& sittings, const std::filesystem::path& path) {
    // Declared before the context, so that if something throws, the context is destroyed first and
    // the surface after it.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // The starting values give an empty report a drawable range: ten seconds, level 1 and one
    // power of ten.
    double end = FIRST_SECONDS;
    int32_t topLevel = 1;
    double topLog = 1.0;
    for (const PacingReport::Row& row : rows) {
        end = std::max(end, row.Seconds);
        topLevel = std::max(topLevel, row.Level);
        topLog = std::max({topLog, Log10(row.Coin), Log10(row.Gold), Log10(row.Gems)});
    }
    for (const PacingReport::Event& event : events) {
        end = std::max(end, event.Seconds);
    }
    for (const PacingReport::Sitting& sitting : sittings) {
        end = std::max(end, sitting.To);
    }
    const Axis axis(end, WIDTH - LEFT - RIGHT, !sittings.empty());
    const double panelHeight = (HEIGHT - TOP - GAP - BOTTOM) / 2.0;
    const Panel levels{TOP, panelHeight, 0.0, static_cast<double>(topLevel)};
    // Rounded up so that the top edge falls on a whole power of ten: a largest log of 6.3 gives a
    // panel up to 7.
    const Panel money{TOP + panelHeight + GAP, panelHeight, 0.0, std::ceil(topLog)};

    // The power of ten at or below the top level, divided by five when that would give too few
    // lines. A top level of 350 gives 100, and 350 / 100 is below 4, so the step becomes 20; 700
    // keeps 100. A step of 1 is not divided, since levels are whole.
    double levelStep = std::max(1.0, std::pow(10.0, std::floor(std::log10(std::max(topLevel, 1)))));
    if (topLevel / levelStep < 4.0 && levelStep >= 10.0) {
        levelStep /= 5.0;
    }
    Sittings(cr, sittings, axis, levels.top, money.top + money.height);
    Frame(cr, axis, levels, "level", levelStep);
    Frame(cr, axis, money, "log10 of coins, gold and gems", money.highest > 12.0 ? 2.0 : 1.0);
    Line(cr, rows, axis, levels, LEVEL_COLOUR, [](const PacingReport::Row& r) { return r.Level; });
    Line(cr, rows, axis, money, COIN_COLOUR, [](const PacingReport::Row& r) { return Log10(r.Coin); });
    Line(cr, rows, axis, money, GOLD_COLOUR, [](const PacingReport::Row& r) { return Log10(r.Gold); });
    Line(cr, rows, axis, money, GEMS_COLOUR, [](const PacingReport::Row& r) { return Log10(r.Gems); });
    // Over the curves: over weeks the level curve fills its panel, and labels under it are lost.
    Marks(cr, events, axis, levels.top, money.top + money.height);

    Colour(cr, {0, 0, 0});
    for (const auto& [seconds, label] : axis.Ticks()) {
        Label(cr, axis.X(seconds) - 14.0, money.top + money.height + 18.0, label);
    }
    Label(cr, LEFT, HEIGHT - 14.0,
          axis.Calendar() ? "calendar time (shaded: the player's sittings)" : "simulated time (log scale)");
    Legend(cr, LEFT + 330.0, HEIGHT - 14.0);

    cairo_surface_flush(surface.get());
    // The status is kept and thrown only at the end, so the cleanup below also runs when the file
    // could not be written.
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.string().c_str());
    // The context goes before the surface it draws on, and both before the static data is reset:
    // that call requires that no cairo object is left in the whole process.
    context.reset();
    surface.reset();
    // The text's font lookup leaves cached patterns behind; with nothing of cairo alive, they go.
    // The font library starts again by itself when a later plot asks it.
    cairo_debug_reset_static_data();
    FcFini();
    if (written != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}
