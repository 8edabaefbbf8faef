#pragma once

#include <persistence/JsonRecord.h>
#include <persistence/SaveState.h>

#include <vector>

namespace doorzone {

// The level snapshot: one record per entity that carries a uid, in filter order. Empty = no level saved.
struct GameState {
    std::vector<doorzone::SaveState> SaveState;

    friend bool operator==(const GameState&, const GameState&) = default;
};

template <>
struct JsonRecord<GameState> {
    static constexpr auto Members() {
        return std::make_tuple(JsonMember("SaveState", &GameState::SaveState));
    }
};

}  // namespace doorzone
