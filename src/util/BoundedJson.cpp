/*
 * Counts open brackets in one pass without recursion before the parser sees the text, so refusing
 * a deep document costs no stack.
 */
#include "util/BoundedJson.h"

namespace GameHelper {

bool NestsWithin(std::string_view text, int32_t maxDepth) {
    int32_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"[" the escaped quote does not end the string, so the bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored; a negative depth would let later openers
            // exceed the limit.
            --depth;
        }
    }
    return true;
}

nlohmann::ordered_json ParseBoundedJson(std::string_view text, int32_t maxDepth) {
    if (!NestsWithin(text, maxDepth)) {
        return nlohmann::ordered_json::value_t::discarded;
    }
    return nlohmann::ordered_json::parse(text, nullptr, false);
}

}  // namespace GameHelper
