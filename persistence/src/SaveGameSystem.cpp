/*
 * Snapshots each entity in the uid filter into a new list of save states and stores it through the
 * game state, unless the stopped filter holds an entity.
 */
#include <persistence/SaveGameSystem.h>

#include <engine/core/Log.h>

namespace doorzone {

void SaveGameSystem::Execute(engine::ecs::Entity) {
    if (!_stopped.IsEmpty()) {
        engine::core::Log().info("[SaveGameSystem] The ride is over; the level is not saved");
        return;
    }
    GameState& state = _gameState->GetData();
    std::vector<SaveState> list;
    list.reserve(_uids.GetEntitiesCount());
    for (const uint32_t i : _uids) {
        list.emplace_back().WriteState(_uids.GetEntity(i));
    }
    state.SaveState = std::move(list);
    _gameState->Save();
}

}  // namespace doorzone
