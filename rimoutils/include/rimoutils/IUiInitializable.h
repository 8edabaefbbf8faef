#pragma once

namespace RimoUtils {

// A controller that the scene's initialiser initialises (rather than the container), at a moment it chooses.
class IUiInitializable {
  public:
    virtual ~IUiInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace RimoUtils
