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

// Starts the game: the splash scene, or with a level the level scene at that level reached through the
// loading scene. False (logged) when the first scene cannot be loaded.
bool StartGame(engine::core::Engine& engine, const CompositionOptions& options);

}  // namespace doorzone
