#pragma once

namespace doorzone {

// Animation-state behaviour whose enter and exit notifications do nothing of their own.
class TransitionBehaviour {
  public:
    virtual ~TransitionBehaviour() = default;
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
};

}  // namespace doorzone
