#pragma once

#include <string>

namespace RimoUtils {

// A message for the system's mail composer.
struct Mail {
    std::string Email;
    std::string Subject;
    std::string Body;
};

}  // namespace RimoUtils
