#pragma once

namespace RimoUtils {

// Something that can be picked by weight.
class IWeight {
  public:
    virtual ~IWeight() = default;
    virtual float Weight() const = 0;
};

}  // namespace RimoUtils
