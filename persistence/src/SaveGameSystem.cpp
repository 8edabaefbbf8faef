/*
 * Snapshots each entity in _uids into a new list, which then replaces the previous one before the
 * game state is saved.
 */
#include <persistence/SaveGameSystem.h>

namespace doorzone {

void SaveGameSystem::Execute(engine::ecs::Entity) {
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
