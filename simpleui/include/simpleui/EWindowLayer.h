#pragma once

#include <cstdint>

namespace SimpleUi {

// The identifier under which one window stack's signals are declared and fired.
enum class EWindowLayer : std::int32_t { Local = 0, Project = 1, Cheat = 2 };

// "Local", "Project", "Cheat" ("Unknown" for any other value), for messages.
const char* ToString(EWindowLayer layer);

}  // namespace SimpleUi
