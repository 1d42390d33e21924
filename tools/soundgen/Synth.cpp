/*
 * Builds sound clips by adding voices into a buffer of float samples. Silence fixes the length,
 * AddNote and AddNoise mix on top of what is there, and Normalize comes last because the sums can
 * exceed 1.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;

}  // namespace

double NoiseSource::Next() {
    // The shifts and xors turn a nonzero state into another nonzero one; from zero the generator
    // would never leave zero, so the constructor replaces that seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state / 2147483647.5 - 1.0;
}

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(std::lround(seconds * SAMPLE_RATE)), 0.0f);
}

void AddNote(Samples& clip, const Note& note) {
    size_t first = static_cast<size_t>(std::lround(note.start * SAMPLE_RATE));
    size_t count = static_cast<size_t>(std::lround(note.length * SAMPLE_RATE));
    double freqEnd = note.freqEnd > 0 ? note.freqEnd : note.freq;
    std::vector<double> phases(note.partials.size(), 0.0);
    for (size_t i = 0; i < count && first + i < clip.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // Equal steps in time give equal pitch ratios: 1500 gliding to 900 passes about 1162
        // halfway, not 1200.
        double freq = note.freq * std::pow(freqEnd / note.freq, progress);
        double env = 1.0;
        if (note.attack > 0 && t < note.attack) {
            // A raised-cosine opening is softer on the ear than a linear ramp.
            env *= 0.5 - 0.5 * std::cos(TWO_PI * 0.5 * t / note.attack);
        }
        double left = note.length - t;
        if (note.release > 0 && left < note.release) {
            env *= std::max(0.0, left / note.release);
        }
        double value = 0;
        for (size_t p = 0; p < note.partials.size(); ++p) {
            const Partial& partial = note.partials[p];
            double level = partial.level;
            if (partial.decay > 0) {
                level *= std::exp(-t / partial.decay);
            }
            value += level * std::sin(phases[p]);
            // The phase is accumulated, not computed from t, so the wave stays continuous while
            // the pitch glides.
            phases[p] += TWO_PI * freq * partial.ratio / SAMPLE_RATE;
        }
        clip[first + i] += static_cast<float>(note.level * env * value);
    }
}

void AddNoise(Samples& clip, double start, double length, double level, double decay, double lowpassHz,
              uint32_t seed) {
    NoiseSource noise(seed);
    size_t first = static_cast<size_t>(std::lround(start * SAMPLE_RATE));
    size_t count = static_cast<size_t>(std::lround(length * SAMPLE_RATE));
    // Converts the cutoff to the share of the remaining difference that the filter closes per
    // sample; a higher cutoff brings it nearer to 1.
    double alpha = 1.0 - std::exp(-TWO_PI * lowpassHz / SAMPLE_RATE);
    double filtered = 0;
    for (size_t i = 0; i < count && first + i < clip.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        filtered += alpha * (noise.Next() - filtered);
        // A ramp of one millisecond avoids a click at the start. The decay is a divisor here and
        // must be above zero.
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.001);
        clip[first + i] += static_cast<float>(level * env * filtered);
    }
}

void Normalize(Samples& clip, double peak) {
    float loudest = 0;
    for (float s : clip) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // An empty or silent clip has no peak to divide by and stays as it is.
    if (loudest <= 0) {
        return;
    }
    float gain = static_cast<float>(peak / loudest);
    for (float& s : clip) {
        s *= gain;
    }
}

}  // namespace soundgen
