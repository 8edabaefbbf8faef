#pragma once

#include <engine/core/Engine.h>

#include <functional>
#include <memory>
#include <utility>

namespace doorzone {

// Runs `done` at the end of every frame, starting with the frame being run (after it is drawn) or the next
// one when called between frames, until it returns true or throws.
inline void AtEachEndOfFrameUntil(engine::core::Engine& engine, std::function<bool()> done) {
    auto hook = std::make_shared<engine::core::HookId>(0);
    *hook =
        engine.AddFrameHook(engine::core::FrameStage::EndOfFrame, [&engine, hook, done = std::move(done)] {
            bool finished = true;
            try {
                finished = done();
            } catch (...) {
                engine.RemoveFrameHook(*hook);
                throw;
            }
            if (finished) {
                engine.RemoveFrameHook(*hook);
            }
        });
}

// Runs `fn` once at the end of the frame being run, or of the next frame when called between frames: for
// work the first frame on screen does not need.
inline void AtEndOfFrame(engine::core::Engine& engine, std::function<void()> fn) {
    AtEachEndOfFrameUntil(engine, [fn = std::move(fn)] {
        fn();
        return true;
    });
}

}  // namespace doorzone
