#include <engine/core/ThreadPriority.h>

namespace engine::core {

// A browser's workers have no priorities.
void LowerThisThreadPriority() {}

}  // namespace engine::core
