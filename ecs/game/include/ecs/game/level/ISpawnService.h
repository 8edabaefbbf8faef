#pragma once

namespace doorzone {

// Makes the scene object of an entity that names a template.
template <class TEntity, class TLinkable>
class ISpawnService {
  public:
    virtual ~ISpawnService() = default;
    // The new object's first linkable behaviour, or null when its root has none.
    virtual TLinkable* Spawn(TEntity entity) = 0;
};

}  // namespace doorzone
