#include "battle/MonoExplode.h"

#include "core/GameData.h"
#include "platform/SpriteRenderer.h"

namespace {

constexpr Color BLAST_COLOR{1.0f, 0.25f, 0.0f, 1.0f};

}  // namespace

void MonoExplode::Init(float radius) {
    // The blast is a bright flash over the field; reduced effects leave it out, the damage stays.
    if (Render != nullptr) {
        Render->enabled(!GameData::TheOptions().ReducedEffects);
    }
    Play(radius, BLAST_COLOR);
}
