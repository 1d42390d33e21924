#pragma once

#include "Synth.h"

#include <filesystem>

namespace soundgen {

/// Writes the clip as a 16-bit PCM mono WAV file at SAMPLE_RATE. Throws std::runtime_error on failure.
void WriteWav(const std::filesystem::path& path, const Samples& clip);

}  // namespace soundgen
