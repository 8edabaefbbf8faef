/*
 * Formats seconds as minutes and two-digit seconds: 125 gives "2:05".
 */
#include <rimoutils/ExtensionFormat.h>

#include <cstdlib>

namespace RimoUtils {

std::string ExtensionFormat::TimeLeftFormat(std::int32_t seconds) {
    const auto minutes = static_cast<std::int32_t>(static_cast<float>(seconds) / 60.0f);
    // The remainder keeps the sign of seconds, so -5 gives minutes 0 and "0:-05".
    const std::int32_t rest = seconds % 60;
    std::string restText = std::to_string(std::abs(rest));
    if (restText.size() < 2) {
        restText.insert(0, 1, '0');
    }
    return std::to_string(minutes) + ":" + (rest < 0 ? "-" : "") + restText;
}

}  // namespace RimoUtils
