#pragma once

#include <chrono>
#include <cstdint>

#include <engine/di/Injection.h>

namespace RimoUtils {

// A point in time with the offset from UTC of the clock that read it.
struct DateTimeOffset {
    std::chrono::system_clock::time_point time;
    std::chrono::minutes offset{0};

    // Whole seconds since 1970-01-01 UTC, rounded down.
    std::int64_t ToUnixTimeSeconds() const {
        return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    }
};

// The current time; an interface so tests can hold the clock still.
class IDateTimeService {
  public:
    virtual ~IDateTimeService() = default;
    // Now, with a zero offset.
    virtual DateTimeOffset UtcNow() const = 0;
    // Now, with the machine's local offset.
    virtual DateTimeOffset Now() const = 0;
};

// The system clock.
class DateTimeService final : public IDateTimeService {
  public:
    using Interfaces = engine::di::Interfaces<IDateTimeService>;

    DateTimeOffset UtcNow() const override;
    DateTimeOffset Now() const override;
};

}  // namespace RimoUtils
