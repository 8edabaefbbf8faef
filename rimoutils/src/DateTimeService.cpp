/*
 * Pairs the system clock's current instant with an offset from UTC, either zero or local.
 */
#include <rimoutils/DateTimeService.h>

#include <ctime>

namespace RimoUtils {

DateTimeOffset DateTimeService::UtcNow() const {
    return {std::chrono::system_clock::now(), std::chrono::minutes(0)};
}

DateTimeOffset DateTimeService::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The instant stays unshifted; tm_gmtoff is seconds east of UTC, daylight saving included, so
    // 19800 gives 330 minutes.
    return {now, std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff))};
}

}  // namespace RimoUtils
