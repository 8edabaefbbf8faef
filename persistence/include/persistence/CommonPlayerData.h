#pragma once

#include <persistence/JsonRecord.h>

#include <cstdint>

namespace doorzone {

// The player's progress, stored in the file "commonPlayerData".
struct CommonPlayerData {
    // Index of the current level; 0 is the first level, the one with the tutorial.
    std::int32_t Level = 0;
    // Money over all won levels.
    std::int32_t TotalMoney = 0;
    // The tutorial is running.
    bool isEducationStarted = false;

    friend bool operator==(const CommonPlayerData&, const CommonPlayerData&) = default;
};

// The number the game shows for a stored Level (the first level is 1); wide enough for every stored value.
constexpr std::int64_t ShownLevel(std::int32_t level) {
    return std::int64_t{level} + 1;
}

template <>
struct JsonRecord<CommonPlayerData> {
    static constexpr auto Members() {
        return std::make_tuple(JsonMember("Level", &CommonPlayerData::Level),
                               JsonMember("TotalMoney", &CommonPlayerData::TotalMoney),
                               JsonMember("isEducationStarted", &CommonPlayerData::isEducationStarted));
    }
};

}  // namespace doorzone
