/*
 * Steps whole frames until RunEnds() says stop; it is asked before each one, so Run(0) returns 0.
 */
#include <engine/core/Engine.h>

namespace engine::core {

std::int64_t Engine::Run(std::optional<std::int64_t> maxFrames, std::optional<double> maxSeconds) {
    std::int64_t frames = 0;
    while (!RunEnds(frames, maxFrames, maxSeconds)) {
        Step();
        ++frames;
    }
    return frames;
}

}  // namespace engine::core
