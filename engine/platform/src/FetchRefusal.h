#pragma once

#include <string>

namespace engine::platform::detail {

// Requests go only to http and https URLs (the scheme in any letter case), on every platform. The error a
// refused URL's response carries, or empty when the URL may be fetched.
std::string FetchRefusal(const std::string& url);

}  // namespace engine::platform::detail
