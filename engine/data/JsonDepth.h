#pragma once
// A bound on how deeply JSON text may nest. The game's own files nest at most about 15 levels
// (a UI template's object tree); text deeper than MAX_JSON_DEPTH is refused before it is parsed,
// since copying or walking a value a million levels deep overflows the stack.
#include <cstddef>
#include <string_view>

namespace engine {

constexpr size_t MAX_JSON_DEPTH = 64;

// The deepest nesting of objects and arrays in `text`, counted outside strings (stops counting
// once past `stopAt`). Text that is not JSON gives some number; the parser judges the rest.
size_t JsonNestingDepth(std::string_view text, size_t stopAt = MAX_JSON_DEPTH + 1);

}  // namespace engine
