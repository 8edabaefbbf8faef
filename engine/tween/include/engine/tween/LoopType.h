#pragma once

namespace engine::tween {

// How a tween with several loops repeats.
enum class LoopType {
    // Every loop plays from the start to the end again.
    Restart,
    // Odd loops play backwards, so the tween swings out and back.
    Yoyo,
    // Every loop continues from where the previous one ended (a move of +2 keeps adding 2). A sequence
    // treats it as Restart.
    Incremental,
};

}  // namespace engine::tween
