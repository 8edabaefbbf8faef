/*
 * Returns the platform's persistent data path, asking the application on each call.
 */
#include <persistence/PersistentDataFolder.h>

#include <engine/platform/Application.h>

namespace doorzone {

std::string PersistentDataFolder() {
    return engine::platform::Application::persistentDataPath();
}

}  // namespace doorzone
