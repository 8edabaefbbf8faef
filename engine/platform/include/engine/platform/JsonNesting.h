#pragma once

#include <cstddef>
#include <string_view>

namespace engine::platform {

// Stored JSON files nest a few levels; text nesting deeper than this is refused as unreadable, before a
// parser builds (and a destructor walks) a tree as deep as the file wants.
inline constexpr std::size_t kMaxStoredJsonDepth = 64;

// The deepest nesting of arrays and objects in JSON text (brackets inside strings do not count). For text
// that is not JSON the result is still bounded by its bracket count, and a parser rejects it anyway.
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace engine::platform
