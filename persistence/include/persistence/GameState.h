#pragma once

#include <persistence/JsonRecord.h>
#include <persistence/SaveState.h>

#include <cstddef>
#include <string>
#include <vector>

namespace doorzone {

// The level snapshot: one record per entity that carries a uid, in filter order. Empty = no level saved.
struct GameState {
    std::vector<doorzone::SaveState> SaveState;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// What a snapshot that can be a level stays within.
struct GameStateLimits {
    // Well above the longest road's 16,061 entities (every car slot filled).
    static constexpr std::size_t kMaxRecords = 20000;
    // Far beyond the longest road (about 56 km) and the scooters that rode off it.
    static constexpr float kMaxCoordinate = 1.0e6f;
};

// Why the snapshot cannot be a level, or an empty text when it can (an empty list is no level and
// passes): more entities than kMaxRecords, a position that is not finite or beyond kMaxCoordinate, a
// rotation that is not a turn, a template name the level does not have, a template without a position,
// other than one player, or no road chunk, ramp or finish line.
std::string UnplayableReason(const GameState& state);

template <>
struct JsonRecord<GameState> {
    static constexpr auto Members() {
        return std::make_tuple(JsonMember("SaveState", &GameState::SaveState));
    }
};

}  // namespace doorzone
