#pragma once

#include <optional>

namespace engine::core {
class Engine;
}

namespace doorzone {

struct CompositionOptions {
    // Start the level scene at this level instead of the splash scene (nothing is stored unless it is won).
    std::optional<int> level;
};

// Registers the game's templates and scenes and the project context's installers, in their order. Call once
// per engine, before Engine::Start.
void ComposeGame(engine::core::Engine& engine);

// Starts the game: the splash scene, or with a level the level scene at that level at once (its context run
// before the first frame, so the level spawns in frame 1; logged when it has). False (logged) when the first
// scene cannot be loaded.
bool StartGame(engine::core::Engine& engine, const CompositionOptions& options);

}  // namespace doorzone
