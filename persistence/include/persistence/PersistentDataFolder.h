#pragma once

#include <string>

namespace doorzone {

// The platform's persistent data folder as path text (no trailing separator).
std::string PersistentDataFolder();

}  // namespace doorzone
