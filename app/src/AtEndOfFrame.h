#pragma once

#include <engine/core/Engine.h>

#include <functional>
#include <memory>
#include <utility>

namespace doorzone {

// Runs `fn` once at the end of the frame being run (after it is drawn), or of the next frame when called
// between frames: for work the first frame on screen does not need.
inline void AtEndOfFrame(engine::core::Engine& engine, std::function<void()> fn) {
    auto hook = std::make_shared<engine::core::HookId>(0);
    *hook = engine.AddFrameHook(engine::core::FrameStage::EndOfFrame, [&engine, hook, fn = std::move(fn)] {
        engine.RemoveFrameHook(*hook);
        fn();
    });
}

}  // namespace doorzone
