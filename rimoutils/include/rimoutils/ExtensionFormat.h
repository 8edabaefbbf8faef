#pragma once

#include <cstdint>
#include <string>

namespace RimoUtils {

struct ExtensionFormat {
    // "m:ss": whole minutes, then the remaining seconds with at least two digits (125 gives "2:05").
    static std::string TimeLeftFormat(std::int32_t seconds);
};

}  // namespace RimoUtils
