#pragma once

#include <string>

namespace engine::platform {

// What game code asks of the application, as it usually spells it. Needs a live Platform except version().
struct Application {
    // The build's version text, e.g. "0.1.0" (the project version of the build).
    static const std::string& version();
    // The data folder's exact path text (no trailing separator); the resolved default without a Platform.
    static std::string persistentDataPath();
    // Opens an http, https or mailto link; false when refused or when it could not be started.
    static bool OpenURL(const std::string& url);
    // Ends the run after the current frame.
    static void Quit();
};

}  // namespace engine::platform
