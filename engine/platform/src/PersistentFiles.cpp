/*
 * Has nothing to copy back, so the notification does nothing.
 */
#include <engine/platform/PersistentFiles.h>

namespace engine::platform {

void PersistentFilesChanged() {}

}  // namespace engine::platform
