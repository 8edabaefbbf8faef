#pragma once

#include <string>

namespace engine::platform::detail {

// Hands an allowed link to the platform: `program` with the link as its one argument on the desktop, a
// new tab in a browser. False (logged) when that fails.
bool LaunchUrl(const std::string& program, const std::string& url);

}  // namespace engine::platform::detail
