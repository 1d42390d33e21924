#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace GameHelper {

/// Deepest nesting of arrays and objects read from outside. The records nest three levels, a
/// checkpoint a few more; the parser copies a value by recursion, so a document nested some
/// hundred thousand levels would overflow the stack if it were parsed at all.
constexpr int32_t MAX_JSON_DEPTH = 64;

/// Whether the arrays and objects of text nest no deeper than maxDepth. Brackets inside strings
/// do not count; text that is not JSON at all passes, for the parser to refuse.
bool NestsWithin(std::string_view text, int32_t maxDepth = MAX_JSON_DEPTH);

/// The value of text, or a discarded value when text is not JSON or nests deeper than maxDepth.
nlohmann::ordered_json ParseBoundedJson(std::string_view text, int32_t maxDepth = MAX_JSON_DEPTH);

}  // namespace GameHelper
