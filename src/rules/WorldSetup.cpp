/*
 * Holds the built-in layouts and spawn points and fills the session's world state from them. The
 * layouts are written as text, checked for length at compile time and parsed once into cell
 * arrays. CreateWorld copies those arrays into the session, and the accessors then hand out
 * references into that same state. It has to run before CreateLevel or GetRandomSpawn, since both
 * index lists that it fills.
 */
#include <string_view>

#include "rules/World.h"

#include "core/GameSession.h"

// The world state lives in the game session; these are the names the rules read it by.
std::vector<std::array<uint8_t, World::LAYOUT_SIZE>>& World::LayoutList() {
    // CreateLevel reorders the list through this reference, so a shuffled order lasts until the
    // next shuffle or CreateWorld.
    return GameSession::Current().Game.World.LayoutList;
}

std::vector<Vector2>& World::SpawnList() {
    return GameSession::Current().Game.World.SpawnList;
}

int32_t& World::IronBrickCount() {
    return GameSession::Current().Game.World.IronBrickCount;
}

bool& World::BossFighting() {
    return GameSession::Current().Game.World.BossFighting;
}

Vector3& World::RecycleBin() {
    return GameSession::Current().Game.World.RecycleBin;
}

RandomX& World::Random() {
    // Has to be a reference: a draw advances the generator, and draws from a copy would leave the
    // session's own sequence where it was.
    return GameSession::Current().Game.World.Random;
}

namespace {

// One text row per field row, top row first: "#" = brick, "." = empty.
constexpr std::string_view LAYOUT_TEXT[] = {
    // 0
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........",
    // 1
    "........"
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........"
    "........",
    // 2
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........",
    // 3
    "........"
    "........"
    "........"
    "........"
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    ".##..##."
    "........"
    "........"
    "........"
    "........"
    "........",
    // 4
    "........"
    "........"
    "........"
    "........"
    "...##..."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    ".#.##.#."
    "...##..."
    "........"
    "........"
    "........"
    "........",
    // 5
    "........"
    "........"
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    ".######."
    ".######."
    ".######."
    ".######."
    ".######."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "........"
    "........",
    // 6
    "........"
    "........"
    "........"
    ".######."
    ".######."
    ".######."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    ".######."
    ".######."
    ".######."
    "........"
    "........"
    "........",
    // 7
    "........"
    "........"
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#.##.#."
    ".######."
    ".######."
    ".######."
    ".######."
    ".#.##.#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    "........"
    "........",
    // 8
    "........"
    "........"
    "..####.."
    ".######."
    ".######."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".#....#."
    ".######."
    ".######."
    "..####.."
    "........"
    "........",
    // 9
    "........"
    "........"
    "........"
    ".######."
    ".######."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    ".######."
    ".######."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    "...##..."
    ".######."
    ".######."
    "........"
    "........"
    "........",
};

// Neighbouring string literals join into one, so a comma lost between two layouts would give a
// single text of 384 characters instead of two of 192. This check stops the build on that, and on
// a missing or overlong row. It does not count bricks, although CreateLevel relies on more than
// ten per layout from level 101 on.
static_assert([] {
    for (std::string_view text : LAYOUT_TEXT) {
        if (text.size() != World::LAYOUT_SIZE) {
            return false;
        }
    }
    return true;
}());

// One point in each quadrant, mirrored about the origin. GetRandomSpawn takes its range from the
// list's size, so points can be added or removed here as long as one remains.
constexpr Vector2 SPAWN_POINTS[] = {{-3.2f, 6.72f}, {3.2f, 6.72f}, {-3.2f, -6.72f}, {3.2f, -6.72f}};

std::vector<std::array<uint8_t, World::LAYOUT_SIZE>> ParseLayouts() {
    std::vector<std::array<uint8_t, World::LAYOUT_SIZE>> layouts;
    for (std::string_view text : LAYOUT_TEXT) {
        std::array<uint8_t, World::LAYOUT_SIZE> layout{};
        for (size_t i = 0; i < layout.size(); ++i) {
            // Character i becomes cell i, the same row-by-row order CreateLevel decodes. The first
            // brick of layout 0 is character 57, which is column 57 % 8 = 1 and row 57 / 8 = 7.
            // Any character other than # counts as empty.
            layout[i] = text[i] == '#' ? 1 : 0;
        }
        layouts.push_back(layout);
    }
    return layouts;
}

}  // namespace

const std::vector<std::array<uint8_t, World::LAYOUT_SIZE>>& World::BuiltInLayouts() {
    // Parsed on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::array<uint8_t, LAYOUT_SIZE>> layouts = ParseLayouts();
    return layouts;
}

void World::CreateWorld() {
    WorldState& world = GameSession::Current().Game.World;
    // Replaces the whole state, which empties both lists before they are filled; without it a
    // second call would append ten more layouts and four more points. The object itself stays in
    // place, but references to elements of the old lists do not survive.
    world = WorldState();
    // Copies, so reordering the list later leaves the built-in layouts alone.
    for (const auto& layout : BuiltInLayouts()) {
        // The order matters: in a fresh world level 1 plays layout 0, level 2 layout 1 and so on,
        // until level 11 shuffles the list. CreateLevel uses the list's size as the cycle length,
        // so an added layout makes the cycle longer.
        world.LayoutList.push_back(layout);
    }
    for (Vector2 point : SPAWN_POINTS) {
        world.SpawnList.push_back(point);
    }
}
