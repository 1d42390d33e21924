#include "battle/MonoExplode.h"

namespace {

constexpr Color BLAST_COLOR{1.0f, 0.25f, 0.0f, 1.0f};

}  // namespace

void MonoExplode::Init(float radius) {
    Play(radius, BLAST_COLOR);
}
