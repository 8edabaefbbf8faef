#pragma once

namespace RimoUtils::SceneLoadingProcessor {

// A step that can tell how far it got.
class IProgressable {
  public:
    virtual ~IProgressable() = default;
    // 0 to 1.
    virtual float Progress() const = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
