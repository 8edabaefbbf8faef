#pragma once

namespace engine::core {

// Gives the calling thread the lowest priority the platform offers it without permission (background
// work that must still finish); nothing where threads have no priorities.
void LowerThisThreadPriority();

}  // namespace engine::core
