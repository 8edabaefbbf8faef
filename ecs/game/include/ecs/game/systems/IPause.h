#pragma once

namespace doorzone {

// Optional role of a linked view that must freeze while the level is paused.
class IPause {
  public:
    virtual ~IPause() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
};

}  // namespace doorzone
