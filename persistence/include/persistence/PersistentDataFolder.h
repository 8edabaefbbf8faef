#pragma once

#include <string>

namespace doorzone {

// The platform's persistent data folder as path text, ending with a separator.
std::string PersistentDataFolder();

}  // namespace doorzone
