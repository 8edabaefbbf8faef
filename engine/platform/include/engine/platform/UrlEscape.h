#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

// Form-style URL escaping of UTF-8 text: letters, digits and "-_.~" stay, a space becomes "+", every other
// byte becomes %XX (upper-case hex). So "a b+c" gives "a+b%2Bc".
std::string EscapeURL(std::string_view text);

}  // namespace engine::platform
