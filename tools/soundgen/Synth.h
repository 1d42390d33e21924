#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

/// Mono samples in -1..1.
using Samples = std::vector<float>;

/// One sine partial of a tone: frequency as a multiple of the tone's pitch, its level and its decay time.
struct Partial {
    double ratio = 1;
    double level = 1;
    double decay = 0.1;  ///< seconds for the level to fall to 1/e; 0 keeps it steady
};

/// A note: starts at `start` seconds, lasts `length` seconds, pitch glides from `freq` to `freqEnd`
/// (exponentially), opens over `attack` seconds and closes over `release` seconds at its end.
struct Note {
    double start = 0;
    double length = 0.1;
    double freq = 440;
    double freqEnd = 0;  ///< 0 keeps the pitch
    double level = 1;
    double attack = 0.003;
    double release = 0.005;
    std::vector<Partial> partials = {{}};
};

/// A blank clip of the given length.
Samples Silence(double seconds);
/// Adds a note to the clip (the note is cut at the clip's end).
void AddNote(Samples& clip, const Note& note);
/// Adds soft noise (white noise through a one-pole low-pass) with an exponential decay.
void AddNoise(Samples& clip, double start, double length, double level, double decay, double lowpassHz,
              uint32_t seed);
/// Scales the clip so its loudest sample is `peak` (below 1: no clipping).
void Normalize(Samples& clip, double peak);

/// A small fixed-seed generator: the same clip comes out on every build.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 1 : seed) {}
    /// A value in -1..1.
    double Next();

  private:
    uint32_t _state;
};

}  // namespace soundgen
