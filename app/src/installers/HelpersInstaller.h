#pragma once

#include <engine/debug/DebugOverlay.h>

namespace engine::render {
class GlRenderer;
}

namespace doorzone {

// The engine's debug helpers for one run: the overlay (F3, or shown from the start with --debug-overlay),
// counting the level's entities and, windowed, the renderer's draw calls. Lives as long as the run's
// renderer and engine.
class HelpersInstaller {
  public:
    HelpersInstaller(engine::core::Engine& engine, bool showOverlay,
                     const engine::render::GlRenderer* renderer);

    engine::debug::DebugOverlay& overlay() { return overlay_; }

  private:
    engine::debug::DebugOverlay overlay_;
};

}  // namespace doorzone
