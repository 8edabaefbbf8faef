/*
 * Drives an ordered list of systems and component removers through Init, Run and Destroy. Each
 * entry holds its system's interface pointers, found once when it is added, and a pass skips
 * entries whose pointer is null. Two flags enforce the order of calls: entries are added before
 * Init, and Run works only between Init and Destroy.
 */
#include <engine/ecs/SystemGroup.h>

#include <stdexcept>

namespace engine::ecs {

SystemGroup::SystemGroup(World& world) : _world(&world) {}

SystemGroup& SystemGroup::Add(System& system) {
    Append({&system, dynamic_cast<IInitSystem*>(&system), dynamic_cast<IRunSystem*>(&system),
            dynamic_cast<IDestroySystem*>(&system), nullptr});
    return *this;
}

SystemGroup& SystemGroup::Add(std::shared_ptr<System> system) {
    if (system == nullptr) {
        throw std::invalid_argument("[SystemGroup] Cannot add a null system");
    }
    // Goes first because Append throws once the group is initialised; the ownership is then not
    // stored.
    Add(*system);
    _owned.push_back(std::move(system));
    return *this;
}

void SystemGroup::Append(const Entry& entry) {
    if (_initialised) {
        throw std::logic_error("[SystemGroup] Systems are added before Init");
    }
    _entries.push_back(entry);
}

void SystemGroup::Init() {
    if (_initialised || _destroyed) {
        throw std::logic_error("[SystemGroup] Init runs once, before Destroy");
    }
    // Set before any system is called, so a system that calls Add from its Init() gets an
    // exception instead of changing the list being walked. It also stays set if an Init() throws.
    _initialised = true;
    // A separate pass, so that the first Init() already finds the world and filters of later
    // systems filled.
    for (const Entry& entry : _entries) {
        if (entry.system != nullptr) {
            entry.system->Inject(*_world);
        }
    }
    for (const Entry& entry : _entries) {
        if (entry.init != nullptr) {
            entry.init->Init();
        }
    }
}

void SystemGroup::Run() {
    if (!_initialised || _destroyed) {
        throw std::logic_error("[SystemGroup] Run needs an initialised group that is not destroyed");
    }
    for (const Entry& entry : _entries) {
        if (entry.run != nullptr) {
            entry.run->Run();
        } else if (entry.remove != nullptr) {
            entry.remove(*_world);
        }
    }
}

void SystemGroup::Destroy() {
    if (_destroyed) {
        return;
    }
    // Set before the walk, so a nested or repeated call returns at once.
    _destroyed = true;
    if (!_initialised) {
        return;
    }
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->destroy != nullptr) {
            it->destroy->Destroy();
        }
    }
}

}  // namespace engine::ecs
