#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace doorzone {

// Elapsed time on a clock without days. Minutes and seconds are what the game shows and compares; hours
// only take part in ToFloat.
struct Timer {
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    Timer() = default;
    // Note the argument order: minutes, seconds, hours.
    constexpr Timer(std::int32_t minutes, std::int32_t seconds, std::int32_t hours)
        : Hours(hours), Minutes(minutes), Seconds(seconds) {}

    static constexpr Timer Zero() { return Timer(0, 0, 0); }
    static constexpr Timer Max() {
        constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
        return Timer(max, max, max);
    }

    // All three fields in seconds, summed as integers.
    float ToFloat() const;
    // Overwrites the fields from t seconds (it sets, it does not add): t is rounded to whole milliseconds,
    // half away from zero, then seconds and minutes wrap at 60 and hours at 24.
    void Increment(float t);
    // Minutes * 60 + seconds; hours are ignored.
    std::int32_t ToInt() const;
    // "MM : SS"; hours are not shown.
    std::string ToString() const;
    // Equal minutes and seconds; hours are ignored.
    bool Equals(const Timer& other) const { return Minutes == other.Minutes && Seconds == other.Seconds; }

    // All three fields equal (what tests and snapshots compare).
    friend bool operator==(const Timer&, const Timer&) = default;
};

}  // namespace doorzone
