#pragma once

#include <persistence/CommonPlayerData.h>
#include <persistence/GameState.h>

#include <cstdint>
#include <string>

// The snapshots of the crash soak: every value derives from the record's sequence number, so a reader can
// tell a complete record from a mixed or truncated one.
namespace doorzone::soak {

inline GameState MakeRecord(std::int32_t sequence, int entities) {
    GameState state;
    state.SaveState.reserve(static_cast<std::size_t>(entities));
    for (int i = 0; i < entities; ++i) {
        SaveState& record = state.SaveState.emplace_back();
        record.Uid = RimoUtils::Uid(i == 0 ? sequence : i);
        record.Prefab = "Car" + std::to_string(i);
        record.Position = glm::vec3(static_cast<float>(sequence % 100000), static_cast<float>(i), 0.25f);
        record.Timer = Timer(i % 60, sequence % 60, 0);
    }
    return state;
}

// The record's sequence number when it is exactly MakeRecord(sequence, entities), else -1.
inline std::int32_t SequenceOf(const GameState& state, int entities) {
    if (state.SaveState.empty() || static_cast<int>(state.SaveState.size()) != entities ||
        !state.SaveState.front().Uid) {
        return -1;
    }
    const std::int32_t sequence = state.SaveState.front().Uid->Value();
    return state == MakeRecord(sequence, entities) ? sequence : -1;
}

// The progress record saved beside snapshot `sequence`; every field derives from it.
inline CommonPlayerData MakeProgress(std::int32_t sequence) {
    return CommonPlayerData{
        .Level = sequence, .TotalMoney = sequence % 1000 * 7, .isEducationStarted = sequence % 2 == 1};
}

// The progress record's sequence when it is exactly MakeProgress(sequence), else -1.
inline std::int32_t SequenceOf(const CommonPlayerData& progress) {
    return progress == MakeProgress(progress.Level) ? progress.Level : -1;
}

}  // namespace doorzone::soak
