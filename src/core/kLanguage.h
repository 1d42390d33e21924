#pragma once

#include <cstdint>

/// Languages of the texts; the value is the index into a text key's list of four texts.
enum class kLanguage : int32_t {
    English = 0,
    Japanese = 1,
    Simplified = 2,
    Traditional = 3,
    Count = 4,
};
