#include <engine/core/Engine.h>
#include <engine/core/Log.h>

#include <cstdint>
#include <exception>

#include <emscripten.h>

// The stack pointer's own accessors (emscripten's compiler-rt).
extern "C" std::uintptr_t stackSave();
extern "C" void stackRestore(std::uintptr_t);

namespace engine::core {
namespace {

struct Loop {
    Engine* engine = nullptr;
    std::optional<std::int64_t> maxFrames;
    std::optional<double> maxSeconds;
    std::int64_t frames = 0;
    // The stack pointer inside Run. Leaving Run for the browser's loop unwinds through the callers' cleanup
    // wrappers, which move the stack pointer back above their frames while those frames (the application's
    // runtime, the engine) stay alive and in use. The stack pointer is kept below this mark from then on, so
    // neither a frame nor a callback the browser calls between frames (SDL's touch, mouse and key handlers,
    // fetch and storage callbacks) overwrites them.
    std::uintptr_t stack = 0;
};

Loop gLoop;

void StepFrame() {
    Engine& engine = *gLoop.engine;
    try {
        engine.Step();
        ++gLoop.frames;
    } catch (const std::exception& e) {
        Log().critical("[Engine] Frame failed: {}", e.what());
    }
}

void OnAnimationFrame() {
    stackRestore(gLoop.stack);
    StepFrame();
    if (gLoop.engine->quitRequested() || (gLoop.maxFrames && gLoop.frames >= *gLoop.maxFrames) ||
        (gLoop.maxSeconds && gLoop.engine->clock().unscaledTime >= *gLoop.maxSeconds)) {
        emscripten_cancel_main_loop();
        gLoop.engine->Shutdown();
        Log().info("[Engine] Run ended after {} frames", gLoop.frames);
    }
}

}  // namespace

std::int64_t Engine::Run(std::optional<std::int64_t> maxFrames, std::optional<double> maxSeconds) {
    if (RunEnds(0, maxFrames, maxSeconds)) {
        return 0;
    }
    // A frame StepUntil began is finished before the browser takes over.
    const std::int64_t finished = nextStage_ != 0 ? 1 : 0;
    if (finished != 0) {
        Step();
    }
    gLoop = Loop{this, maxFrames, maxSeconds, finished, 0};
    gLoop.stack = stackSave() - 1024;
    // Settles the stack pointer once the unwinding below has reached the browser, before any input event
    // can run: a microtask runs ahead of the next task.
    EM_ASM({ queueMicrotask(function() { stackRestore($0); }); }, gLoop.stack);
    // Every animation frame of the page (its refresh rate); the call does not return.
    emscripten_set_main_loop(&OnAnimationFrame, 0, 1);
    return gLoop.frames;
}

}  // namespace engine::core
