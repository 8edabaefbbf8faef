#include <ecs/game/level/PositionRotationTranslateSystem.h>

#include <engine/core/SameBits.h>

namespace doorzone {

PositionRotationTranslateSystem::~PositionRotationTranslateSystem() {
    // Every transform still in _users is alive: deleted ones were removed when they said so.
    for (const auto& [transform, id] : _users) {
        auto* watched = const_cast<engine::core::Transform*>(transform);
        if (watched->watcher() == this) {
            watched->SetWatcher(nullptr);
        }
    }
}

void PositionRotationTranslateSystem::TransformChanged(engine::core::Transform& transform) {
    // At once, not at the next run: pinning one view may move a watched child met later in the same walk.
    if (&transform != _pinning) {
        Invalidate(transform);
    }
}

void PositionRotationTranslateSystem::TransformDeleted(engine::core::Transform& transform) {
    const auto [first, last] = _users.equal_range(&transform);
    for (auto it = first; it != last; ++it) {
        Pin& pin = _pins[it->second];
        pin.transform = nullptr;
        pin.view = nullptr;
        pin.positionValid = false;
        pin.rotationValid = false;
    }
    _users.erase(first, last);
}

void PositionRotationTranslateSystem::Invalidate(engine::core::Transform& transform) {
    const auto [first, last] = _users.equal_range(&transform);
    bool used = false;
    for (auto it = first; it != last; ++it) {
        Pin& pin = _pins[it->second];
        pin.positionValid = false;
        pin.rotationValid = false;
        used = used || pin.seen + 1 >= _run;
    }
    if (first != last && !used) {
        // No walk has met its entities since the last run (they left both filters): stop hearing of it.
        for (auto it = first; it != last; ++it) {
            _pins[it->second].transform = nullptr;
        }
        _users.erase(first, last);
        if (transform.watcher() == this) {
            transform.SetWatcher(nullptr);
        }
    }
}

void PositionRotationTranslateSystem::Bind(std::uint32_t id, engine::ecs::Entity entity,
                                           const ILinkable* view, engine::core::Transform& transform) {
    Pin& pin = _pins[id];
    pin.entity = entity;
    if (pin.transform != &transform) {
        Unbind(id);
        pin.transform = &transform;
        if (transform.watcher() == nullptr || transform.watcher() == this) {
            transform.SetWatcher(this);
            _users.emplace(&transform, id);
        }
    }
    pin.view = view;
}

void PositionRotationTranslateSystem::Unbind(std::uint32_t id) {
    Pin& pin = _pins[id];
    pin.positionValid = false;
    pin.rotationValid = false;
    if (pin.transform == nullptr) {
        return;
    }
    const auto [first, last] = _users.equal_range(pin.transform);
    for (auto it = first; it != last; ++it) {
        if (it->second == id) {
            _users.erase(it);
            break;
        }
    }
    if (!_users.contains(pin.transform) && pin.transform->watcher() == this) {
        pin.transform->SetWatcher(nullptr);
    }
    pin.transform = nullptr;
}

template <class F, class V, class Set>
void PositionRotationTranslateSystem::PinAll(F& filter, V Pin::*value, bool Pin::*valid, Set set) {
    for (const uint32_t i : filter) {
        const ILinkable* view = filter.Get2(i).View;
        if (view == nullptr) {
            continue;
        }
        const engine::ecs::Entity entity = filter.GetEntity(i);
        const std::uint32_t id = entity.GetId();
        if (id >= _pins.size()) {
            _pins.resize(static_cast<std::size_t>(id) + 1);
        }
        Pin& pin = _pins[id];
        pin.seen = _run;
        const V& wanted = filter.Get1(i).Value;
        // Valid only while the pin's transform is watched by us and has not changed since it was pinned.
        if (pin.entity == entity && pin.view == view && pin.*valid &&
            engine::core::SameBits(pin.*value, wanted)) {
            continue;
        }
        engine::core::Transform& transform = view->Transform();
        Bind(id, entity, view, transform);
        _pinning = &transform;
        set(transform, wanted);
        _pinning = nullptr;
        // Reading the world values re-arms the change notice.
        transform.version();
        pin.*value = wanted;
        pin.*valid = transform.watcher() == this;
    }
}

void PositionRotationTranslateSystem::Run() {
    ++_run;
    PinAll(_positions, &Pin::position, &Pin::positionValid,
           [](engine::core::Transform& t, const glm::vec3& v) { t.SetPosition(v); });
    PinAll(_rotations, &Pin::rotation, &Pin::rotationValid,
           [](engine::core::Transform& t, const glm::quat& q) { t.SetRotation(q); });
}

}  // namespace doorzone
