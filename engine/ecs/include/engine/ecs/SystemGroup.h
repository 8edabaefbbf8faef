#pragma once

#include <engine/ecs/System.h>
#include <engine/ecs/World.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::ecs {

// An ordered list of systems over one world, with one-frame removers placed in the same list.
//
//   SystemGroup group(world);
//   group.Add(input).Add(movement).OneFrame<PointerDown>();
//   group.Init();            // fills world and filter fields, then Init() in order
//   group.Run();             // each frame: Run() in order, removers at their places
//   group.Destroy();         // Destroy() in reverse order
//
// Adding does not check for duplicates: a system added twice is called twice. Exceptions from systems
// propagate and end the pass; nothing is caught here.
class SystemGroup {
  public:
    explicit SystemGroup(World& world);
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    // Appends a system the caller keeps alive for the group's lifetime.
    SystemGroup& Add(System& system);
    // Appends a system and shares its ownership.
    SystemGroup& Add(std::shared_ptr<System> system);
    // Appends a remover that takes T off every entity when the run reaches it.
    template <Component T>
    SystemGroup& OneFrame() {
        Append({nullptr, nullptr, nullptr, nullptr, [](World& world) { world.RemoveAll<T>(); }});
        return *this;
    }

    // Once: fills every system's world and filter fields, then calls Init() in group order.
    void Init();
    // Calls Run() and the removers in group order. Throws std::logic_error before Init or after Destroy.
    void Run();
    // Once: calls Destroy() in reverse group order. The world is left to its owner.
    void Destroy();

    World& GetWorld() const { return *_world; }
    // Entries in the group: systems and removers.
    size_t GetEntriesCount() const { return _entries.size(); }

  private:
    struct Entry {
        System* system;
        IInitSystem* init;
        IRunSystem* run;
        IDestroySystem* destroy;
        void (*remove)(World&);
    };
    void Append(const Entry& entry);

    World* _world;
    std::vector<Entry> _entries;
    std::vector<std::shared_ptr<System>> _owned;
    bool _initialised = false;
    bool _destroyed = false;
};

}  // namespace engine::ecs
