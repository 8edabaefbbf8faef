/*
 * Restores the window's placement from the preferences on construction, toggles full screen on F11
 * and writes the placement back at quit. Both hooks capture `this`, so the engine, window and
 * preferences must outlive the keeper.
 */
#include "WindowPlacementKeeper.h"

#include <engine/core/Log.h>
#include <engine/input/Input.h>

namespace doorzone {

WindowPlacementKeeper::WindowPlacementKeeper(engine::core::Engine& engine, engine::render::Window& window,
                                             engine::platform::Preferences& preferences, bool startFullscreen)
    : engine_(engine), window_(window), preferences_(preferences) {
    engine::render::WindowPlacement placement = window_.Placement();
    // Width and height together mark a stored placement; a missing position alone falls back to
    // the opened window's.
    if (preferences_.HasKey(kWidth) && preferences_.HasKey(kHeight)) {
        placement.x = preferences_.GetInt(kX, placement.x);
        placement.y = preferences_.GetInt(kY, placement.y);
        placement.width = preferences_.GetInt(kWidth, placement.width);
        placement.height = preferences_.GetInt(kHeight, placement.height);
    }
    // Either source is enough, and the stored flag is read even when no size is stored.
    placement.fullscreen = startFullscreen || preferences_.GetInt(kFullscreen, 0) != 0;
    const engine::render::WindowPlacement opened = window_.Placement();
    // A window that already opened as wanted is left alone.
    if (placement.x != opened.x || placement.y != opened.y || placement.width != opened.width ||
        placement.height != opened.height || placement.fullscreen) {
        window_.Place(placement);
    }
    keyHook_ = engine_.AddFrameHook(engine::core::FrameStage::Update, [this] {
        if (engine::input::Input::GetKeyDown(engine::input::Key::F11)) {
            window_.SetFullscreen(!window_.Fullscreen());
        }
    });
    quitHook_ = engine_.onQuit.Add([this] { Store(); });
}

// Without these removals the engine would call into a destroyed keeper.
WindowPlacementKeeper::~WindowPlacementKeeper() {
    engine_.RemoveFrameHook(keyHook_);
    engine_.onQuit.Remove(quitHook_);
}

void WindowPlacementKeeper::Store() {
    const engine::render::WindowPlacement placement = window_.Placement();
    preferences_.SetInt(kX, placement.x);
    preferences_.SetInt(kY, placement.y);
    preferences_.SetInt(kWidth, placement.width);
    preferences_.SetInt(kHeight, placement.height);
    preferences_.SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
    // While saves are held, the values are set but not written out, and that is no cause for a
    // warning.
    if (!preferences_.savesHeld() && !preferences_.Save()) {
        engine::core::Log().warn("[WindowPlacementKeeper] The window's placement could not be kept");
    }
}

}  // namespace doorzone
