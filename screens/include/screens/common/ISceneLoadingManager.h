#pragma once

#include <screens/common/EScene.h>

#include <string>

namespace doorzone {

// Switches scenes behind the black screen; implemented by the application's scene loading.
class ISceneLoadingManager {
  public:
    virtual ~ISceneLoadingManager() = default;
    // The scene the last switch went to (the start scene before the first).
    virtual std::string CurrentScene() const = 0;
    virtual void LoadScene(const std::string& key) = 0;
    // LoadScene with the value's name.
    virtual void LoadScene(EScene key) = 0;
    // LoadScene(CurrentScene()).
    virtual void ReloadScene() = 0;
};

}  // namespace doorzone
