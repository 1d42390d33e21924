/*
 * Defines the named sets of habits and turns a daily schedule into the sittings of a whole run.
 * Times of day are held as seconds after midnight: ParseStarts reads them from text, CheckSittings
 * tests their order and spacing, and Sittings repeats them day after day. ParseStarts looks at
 * each time alone and Sittings relies on rising starts, so CheckSittings belongs between them,
 * once the sitting length is set. Describe writes the habits out as JSON in minutes and clock
 * times.
 */
#include "autoplay/PlayerHabits.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace {

constexpr double HOUR = 3600.0;
constexpr double MINUTE = 60.0;

const char* RuleName(PlayerHabits::RebornRule rule) {
    switch (rule) {
        case PlayerHabits::RebornRule::Best:
            return "best";
        case PlayerHabits::RebornRule::Double:
            return "double";
        case PlayerHabits::RebornRule::Every:
            return "every";
    }
    // Reached only by a value outside the enum; it gives every path a return value.
    return "best";
}

// Rounds to the nearest minute, so 34200 s gives "09:30" and odd seconds are lost in the text.
std::string Clock(double seconds) {
    const auto minutes = static_cast<int32_t>(std::lround(seconds / MINUTE));
    return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

}  // namespace

const char* const PlayerHabits::NAMES = "optimiser, active or casual";

// Starts from the member defaults, so each branch sets only what differs from them; the optimiser
// is the defaults unchanged.
std::optional<PlayerHabits> PlayerHabits::Named(const std::string& archetype) {
    PlayerHabits habits;
    habits.Archetype = archetype;
    if (archetype == "optimiser") {
        // The upper bound: never leaves, looks every second, reborns at the best moment and
        // takes every video the moment it is ready.
        return habits;
    }
    if (archetype == "active") {
        // Two hours a day in two sittings, a look every few seconds, a brisk finger, a reborn
        // when it doubles the last one, a video at most every ten minutes.
        habits.SittingStarts = {9 * HOUR, 19 * HOUR};
        habits.SittingSeconds = HOUR;
        habits.LookSeconds = 5.0;
        habits.TapsLow = 1.0;
        habits.TapsHigh = 3.0;
        habits.Reborn = RebornRule::Double;
        habits.VideoGapSeconds = 10 * MINUTE;
        return habits;
    }
    if (archetype == "casual") {
        // Three short visits a day (breakfast, lunch, evening): collects quests and buys what it
        // can afford at each look, a reborn when it doubles, three videos a visit at most.
        habits.SittingStarts = {8 * HOUR, 13 * HOUR, 20 * HOUR};
        habits.SittingSeconds = 15 * MINUTE;
        habits.LookSeconds = 10.0;
        habits.TapsLow = 0.5;
        habits.TapsHigh = 1.0;
        habits.Reborn = RebornRule::Double;
        habits.VideosPerSitting = 3;
        return habits;
    }
    return std::nullopt;
}

// For the casual player over 129600 s (a day and a half) this gives three sittings on the first
// day and one on the second, from 115200 to 116100; the next would start at 133200, past the end.
// Without a schedule the list is empty.
std::vector<std::pair<double, double>> PlayerHabits::Sittings(double calendarSeconds) const {
    std::vector<std::pair<double, double>> sittings;
    for (double day = 0.0; day < calendarSeconds; day += DAY_SECONDS) {
        for (double start : SittingStarts) {
            const double from = day + start;
            // Returning here skips all later starts, which is right only while the starts rise.
            if (from >= calendarSeconds) {
                return sittings;
            }
            sittings.emplace_back(from, std::min(from + SittingSeconds, calendarSeconds));
        }
    }
    return sittings;
}

std::vector<double> PlayerHabits::ParseStarts(const std::string& text) {
    std::vector<double> starts;
    // The npos value doubles as the end mark: it is set once no comma is left. A trailing comma
    // leaves an empty last item, which is refused below like any other bad time.
    for (size_t from = 0; from != std::string::npos;) {
        const size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? comma : comma - from);
        from = comma == std::string::npos ? comma : comma + 1;
        int hours = -1;
        int minutes = -1;
        char colon = 0;
        std::istringstream time(item);
        time >> hours >> colon >> minutes;
        // Reading the minutes up to the end of the item sets eof, so anything left over, as in
        // "09:00x", is refused. Leading zeros are not required: "9:5" is taken as 09:05.
        if (!time || !time.eof() || colon != ':' || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
            throw std::invalid_argument(fmt::format("'{}' is not a time of day as HH:MM", item));
        }
        starts.push_back(hours * HOUR + minutes * MINUTE);
    }
    if (starts.empty() || starts.size() > MOST_SITTINGS) {
        throw std::invalid_argument(fmt::format("'{}' is not 1 to {} times of day", text, MOST_SITTINGS));
    }
    return starts;
}

void PlayerHabits::CheckSittings() const {
    for (size_t i = 1; i < SittingStarts.size(); ++i) {
        // Touching sittings pass: with hour-long sittings, 09:00 and 10:00 are fine, but 09:00 and
        // 09:30 throw. Equal starts throw too for any positive length.
        if (SittingStarts[i] < SittingStarts[i - 1] + SittingSeconds) {
            throw std::invalid_argument(
                fmt::format("the sitting at {} starts before the one before it ends; give rising times",
                            Clock(SittingStarts[i])));
        }
    }
    // The first start is moved on by a day to stand for tomorrow's. With a single start this
    // limits the sitting to 24 hours.
    if (!SittingStarts.empty() &&
        SittingStarts.back() + SittingSeconds > SittingStarts.front() + DAY_SECONDS) {
        throw std::invalid_argument("the last sitting of a day runs into the next day's first");
    }
}

nlohmann::ordered_json PlayerHabits::Describe() const {
    nlohmann::ordered_json starts = nlohmann::ordered_json::array();
    for (double start : SittingStarts) {
        starts.push_back(Clock(start));
    }
    nlohmann::ordered_json habits;
    habits["archetype"] = Archetype;
    habits["sittings"] = starts;
    habits["sitting_minutes"] = SittingSeconds / MINUTE;
    habits["look_seconds"] = LookSeconds;
    habits["taps_per_second"] = {TapsLow, TapsHigh};
    habits["reborn"] = RuleName(Reborn);
    habits["reborn_every_minutes"] = RebornEveryMinutes;
    habits["video_gap_minutes"] = VideoGapSeconds / MINUTE;
    // No limit is written as null, to keep it apart from 0, which means no videos at all.
    habits["videos_per_sitting"] = VideosPerSitting ? nlohmann::ordered_json(*VideosPerSitting) : nullptr;
    habits["offline_earnings"] = OfflineEarnings;
    return habits;
}
