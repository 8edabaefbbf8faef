#include <ecs/Timer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace doorzone {

namespace {

// The "00" number format: at least two digits, the sign in front.
std::string TwoDigits(std::int32_t value) {
    char text[16];
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", magnitude);
    return text;
}

}  // namespace

float Timer::ToFloat() const {
    // Integer arithmetic as the stored fields are integers; Max() wraps like the 32-bit sum it stands for.
    const auto total = static_cast<std::int32_t>(static_cast<std::uint32_t>(Hours) * 3600u +
                                                 static_cast<std::uint32_t>(Minutes) * 60u +
                                                 static_cast<std::uint32_t>(Seconds));
    return static_cast<float>(total);
}

void Timer::Increment(float t) {
    const double ms = std::round(static_cast<double>(t) * 1000.0);
    const auto whole = static_cast<long long>(ms);
    Seconds = static_cast<std::int32_t>((whole / 1000) % 60);
    Minutes = static_cast<std::int32_t>((whole / (60 * 1000)) % 60);
    Hours = static_cast<std::int32_t>((whole / (3600 * 1000)) % 24);
}

std::int32_t Timer::ToInt() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Minutes) * 60u +
                                     static_cast<std::uint32_t>(Seconds));
}

std::string Timer::ToString() const {
    return TwoDigits(Minutes) + " : " + TwoDigits(Seconds);
}

}  // namespace doorzone
