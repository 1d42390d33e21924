#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace soundgen {

/// How one named clip of the game is made.
struct ClipRecipe {
    std::string name;  ///< the sound name the game plays it by, also the file name without ".wav"
    Samples (*make)();
};

/// Every sound the game plays, in a fixed order.
const std::vector<ClipRecipe>& AllClips();

}  // namespace soundgen
