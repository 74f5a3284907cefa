/*
 * Scans the text once with a few counters and no recursion, so even hostile nesting costs no
 * stack.
 */
#include "engine/data/JsonDepth.h"

namespace engine {

size_t JsonNestingDepth(std::string_view text, size_t stopAt) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                // Whatever follows a backslash is skipped, so \" does not end the string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (++depth > deepest) deepest = depth;
                // With the default 65, the 65th open bracket returns at once.
                if (deepest >= stopAt) return deepest;
                break;
            case '}':
            case ']':
                // Unsigned depth would wrap below zero, and "][" would then count 0, not 1.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace engine
