#pragma once

#include <cstdint>
#include <memory>

namespace engine::core {

// Base of every scene object, transform and behaviour: a process-unique id and a liveness token for Ref.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within the process and never reused; always positive.
    std::int32_t InstanceId() const { return instanceId_; }
    // Expires when this object is deleted; Ref keeps it weakly. Main thread only.
    std::weak_ptr<const void> AliveToken() const;

  private:
    std::int32_t instanceId_;
    mutable std::shared_ptr<const void> alive_;
};

}  // namespace engine::core
