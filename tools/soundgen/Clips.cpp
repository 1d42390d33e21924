#include "Clips.h"

namespace soundgen {

namespace {

// Loudest sample of a UI clip; leaves headroom when several clips overlap in the mixer.
constexpr double UI_PEAK = 0.6;

Samples Click() {
    Samples clip = Silence(0.06);
    AddNote(clip, {.start = 0,
                   .length = 0.06,
                   .freq = 1500,
                   .freqEnd = 900,
                   .level = 1,
                   .attack = 0.0015,
                   .release = 0.01,
                   .partials = {{1, 1, 0.012}, {2, 0.2, 0.006}}});
    AddNoise(clip, 0, 0.012, 0.25, 0.003, 4000, 0x1234);
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Switch() {
    Samples clip = Silence(0.09);
    AddNote(clip, {.start = 0,
                   .length = 0.045,
                   .freq = 880,
                   .attack = 0.002,
                   .partials = {{1, 1, 0.015}, {2, 0.15, 0.008}}});
    AddNote(clip, {.start = 0.035,
                   .length = 0.055,
                   .freq = 1320,
                   .attack = 0.002,
                   .release = 0.01,
                   .partials = {{1, 1, 0.018}, {2, 0.15, 0.008}}});
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Error() {
    Samples clip = Silence(0.25);
    // A soft low buzz: a few odd and even harmonics with falling levels, two short pulses.
    std::vector<Partial> buzz = {{1, 1, 0}, {2, 0.45, 0}, {3, 0.3, 0}, {4, 0.15, 0}, {5, 0.1, 0}};
    AddNote(clip, {.start = 0,
                   .length = 0.1,
                   .freq = 155,
                   .freqEnd = 145,
                   .attack = 0.006,
                   .release = 0.025,
                   .partials = buzz});
    AddNote(clip, {.start = 0.12,
                   .length = 0.13,
                   .freq = 145,
                   .freqEnd = 130,
                   .attack = 0.006,
                   .release = 0.04,
                   .partials = buzz});
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Unlock() {
    Samples clip = Silence(0.5);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        AddNote(clip, {.start = i * 0.085,
                       .length = 0.5 - i * 0.085,
                       .freq = notes[i],
                       .level = last ? 1.0 : 0.8,
                       .attack = 0.004,
                       .release = 0.04,
                       .partials = {{1, 1, last ? 0.18 : 0.1}, {2, 0.3, 0.05}, {3, 0.12, 0.03}}});
    }
    // A faint shimmer an octave above the last note.
    AddNote(clip, {.start = 0.255,
                   .length = 0.245,
                   .freq = 2093,
                   .level = 0.15,
                   .attack = 0.01,
                   .release = 0.05,
                   .partials = {{1, 1, 0.12}}});
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Digital() {
    Samples clip = Silence(0.4);
    for (int i = 0; i < 8; ++i) {
        double freq = (i % 2 == 0) ? 1318.5 : 1760.0;  // E6 and A6, a coin-counter trill
        AddNote(clip, {.start = i * 0.045,
                       .length = 0.06,
                       .freq = freq,
                       .level = 1.0 - i * 0.06,
                       .attack = 0.002,
                       .release = 0.012,
                       .partials = {{1, 1, 0.03}, {3, 0.12, 0.015}}});
    }
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Ding() {
    Samples clip = Silence(0.15);
    // A small bell: inharmonic upper partials that die away faster than the fundamental.
    AddNote(clip, {.start = 0,
                   .length = 0.15,
                   .freq = 1568,
                   .attack = 0.0015,
                   .release = 0.03,
                   .partials = {{1, 1, 0.06}, {2.76, 0.35, 0.03}, {5.4, 0.12, 0.015}}});
    Normalize(clip, UI_PEAK);
    return clip;
}

Samples Laser() {
    // Exactly one second with whole-number frequencies, so the loop point joins without a click.
    Samples clip = Silence(1.0);
    AddNote(clip, {.start = 0,
                   .length = 1.0,
                   .freq = 110,
                   .attack = 0,
                   .release = 0,
                   .partials = {{1, 1, 0}, {2, 0.5, 0}, {3, 0.3, 0}, {4, 0.12, 0}, {8, 0.05, 0}}});
    // A gentle throb: a second voice 6 Hz away beats against the first six times a second.
    AddNote(clip, {.start = 0,
                   .length = 1.0,
                   .freq = 116,
                   .level = 0.35,
                   .attack = 0,
                   .release = 0,
                   .partials = {{1, 1, 0}, {2, 0.3, 0}}});
    AddNote(clip, {.start = 0,
                   .length = 1.0,
                   .freq = 880,
                   .level = 0.06,
                   .attack = 0,
                   .release = 0,
                   .partials = {{1, 1, 0}}});
    Normalize(clip, 0.5);
    return clip;
}

}  // namespace

const std::vector<ClipRecipe>& AllClips() {
    static const std::vector<ClipRecipe> clips = {
        {"UI_Click", Click},     {"UI_Switch", Switch}, {"UI_Error", Error}, {"UI_Unlock", Unlock},
        {"UI_Digital", Digital}, {"Ding", Ding},        {"Laser", Laser},
    };
    return clips;
}

}  // namespace soundgen
