/*
 * Measures how deep JSON text nests in a single pass without parsing it, so a caller can refuse it
 * before parsing.
 */
#include <engine/platform/JsonNesting.h>

#include <algorithm>

namespace engine::platform {

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings do not count, and a stray closing one leaves the depth at 0:
    // {"a":["]"]} gives 2, and ][ gives 1.
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                depth = depth > 0 ? depth - 1 : 0;
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace engine::platform
