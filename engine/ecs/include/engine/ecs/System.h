#pragma once

#include <vector>

namespace engine::ecs {

class World;

// Root of every system. The system group fills the world and the registered filter fields when it
// initialises, before any Init() runs. Systems are not copyable: filter fields register their address.
class System {
  public:
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // The world of the group this system was initialised in; asserts (debug) or throws before that.
    World& GetWorld() const;
    bool IsInjected() const { return _world != nullptr; }

  protected:
    System() = default;

  private:
    friend class SystemGroup;
    template <class, class>
    friend class Filter;

    using FillFunction = void (*)(void* filter, World& world);
    struct FilterField {
        void* filter;
        FillFunction fill;
    };

    void RegisterFilter(void* filter, FillFunction fill) { _filterFields.push_back({filter, fill}); }
    void Inject(World& world);

    World* _world = nullptr;
    std::vector<FilterField> _filterFields;
};

// Called once, in group order, when the group initialises.
class IInitSystem : public virtual System {
  public:
    virtual void Init() = 0;
};

// Called once per run of the group, in group order.
class IRunSystem : public virtual System {
  public:
    virtual void Run() = 0;
};

// Called once when the group is destroyed, in reverse group order.
class IDestroySystem : public virtual System {
  public:
    virtual void Destroy() = 0;
};

}  // namespace engine::ecs
