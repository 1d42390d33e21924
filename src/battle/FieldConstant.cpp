/*
 * Picks a brick's dust colour by its kind, with iron's white for the kinds not named, and tests
 * points against the field widened by the wall thickness, so a point inside a wall still counts.
 */
#include "battle/FieldConstant.h"

#include "battle/MonoBrick.h"
#include "battle/MonoWall.h"
#include "rules/World.h"

Color FieldConstant::GetBrickDustColor(const MonoBrick* brick) {
    switch (brick->Entry()) {
        case World::GEMS_BRICK_ENTRY:
            return GEMS_BRICK_DUST;
        case World::GOLD_BRICK_ENTRY:
            return GOLD_BRICK_DUST;
        default:
            return IRON_BRICK_DUST;
    }
}

bool FieldConstant::OnField(Vector2 point) {
    const float halfW = TOTAL_W / 2 + MonoWall::THICK;
    const float halfH = TOTAL_H / 2 + MonoWall::THICK;
    return point.x >= -halfW && point.x <= halfW && point.y >= -halfH && point.y <= halfH;
}
