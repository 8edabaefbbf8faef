/*
 * Gives read access to the current engine's clock, and lets callers set the time scale. Every call
 * looks the engine up afresh; with none current, getters return zero and the setter does nothing.
 */
#include <engine/core/Engine.h>
#include <engine/core/Time.h>

#include <algorithm>

namespace engine::core {
namespace {
const Clock* CurrentClock() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    const Clock* clock = CurrentClock();
    return clock != nullptr ? static_cast<float>(clock->deltaTime) : 0.0f;
}

float Time::unscaledDeltaTime() {
    const Clock* clock = CurrentClock();
    return clock != nullptr ? static_cast<float>(clock->unscaledDeltaTime) : 0.0f;
}

float Time::timeScale() {
    const Clock* clock = CurrentClock();
    // With no engine this is 0, not the neutral scale of 1.
    return clock != nullptr ? static_cast<float>(clock->timeScale) : 0.0f;
}

void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::TryCurrent()) {
        // Negative scales become 0, and so does NaN, because std::max keeps its first argument
        // when the comparison is false.
        engine->clock().timeScale = std::max(0.0, static_cast<double>(scale));
    }
}

float Time::time() {
    // Float steps grow with the value: at 100000 seconds they are about 0.008 s, so long runs need
    // timeAsDouble for fine differences.
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    const Clock* clock = CurrentClock();
    return clock != nullptr ? clock->time : 0.0;
}

float Time::unscaledTime() {
    const Clock* clock = CurrentClock();
    return clock != nullptr ? static_cast<float>(clock->unscaledTime) : 0.0f;
}

std::int64_t Time::frameCount() {
    const Clock* clock = CurrentClock();
    return clock != nullptr ? clock->frameCount : 0;
}

float Time::realtimeSinceStartup() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? static_cast<float>(engine->realtimeSinceStartup()) : 0.0f;
}

}  // namespace engine::core
