#include <ecs/game/level/PositionRotationTranslateSystem.h>

#include <engine/core/SameBits.h>

#include <cstddef>
#include <cstring>

namespace doorzone {

namespace {

// Whether the stored items of the filter's K-th type are, byte for byte, those of the copy.
template <std::size_t K, class F>
bool SameStorage(const F& filter, const std::vector<std::byte>& copy) {
    std::size_t at = 0;
    bool same = true;
    filter.template VisitStoredBytes<K>([&](const void* bytes, std::size_t size) {
        same = same && at + size <= copy.size() && std::memcmp(copy.data() + at, bytes, size) == 0;
        at += size;
    });
    return same && at == copy.size();
}

template <std::size_t K, class F>
void CopyStorage(const F& filter, std::vector<std::byte>& copy) {
    copy.clear();
    filter.template VisitStoredBytes<K>([&copy](const void* bytes, std::size_t size) {
        const auto* first = static_cast<const std::byte*>(bytes);
        copy.insert(copy.end(), first, first + size);
    });
}

}  // namespace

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
        _heard = true;
        Invalidate(transform);
    }
}

void PositionRotationTranslateSystem::TransformDeleted(engine::core::Transform& transform) {
    _heard = true;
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
        used = used || StillPinned(pin.entity);
    }
    if (first != last && !used) {
        // Its entities left both filters: stop hearing of it.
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

bool PositionRotationTranslateSystem::StillPinned(engine::ecs::Entity entity) {
    // Through the handle: it reads as stale once its world is gone.
    return entity.IsAlive() && entity.Has<LinkComponent>() &&
           (entity.Has<PositionComponent>() || entity.Has<RotationComponent>());
}

template <class F, class V, class Set>
void PositionRotationTranslateSystem::PinAll(F& filter, V Pin::*value, bool Pin::*valid, Set set) {
    const engine::ecs::FilterLock lock = filter.Lock();
    const std::uint32_t count = filter.GetEntitiesCount();
    if (count == 0) {
        return;
    }
    const engine::ecs::Entity* entities = filter.Entities();
    const auto values = filter.template GetColumn<0>();
    const auto links = filter.template GetColumn<1>();
    std::uint32_t i = 0;
    while (true) {
        // The scan only reads, from arrays looked up once; almost every entry of a frame ends here.
        const Pin* pins = _pins.data();
        const std::size_t pinCount = _pins.size();
        for (; i < count; ++i) {
            const ILinkable* view = links[i].View;
            if (view == nullptr) {
                continue;
            }
            const engine::ecs::Entity entity = entities[i];
            const std::uint32_t id = entity.GetId();
            if (id >= pinCount) {
                break;
            }
            // Valid only while the pin's transform is watched by us and has not changed since it was pinned.
            const Pin& pin = pins[id];
            if (!(pin.entity == entity && pin.view == view && pin.*valid &&
                  engine::core::SameBits(pin.*value, values[i].Value))) {
                break;
            }
        }
        if (i == count) {
            return;
        }
        const ILinkable* view = links[i].View;
        const engine::ecs::Entity entity = entities[i];
        const std::uint32_t id = entity.GetId();
        if (id >= _pins.size()) {
            _pins.resize(static_cast<std::size_t>(id) + 1);
        }
        const V wanted = values[i].Value;
        engine::core::Transform& transform = view->Transform();
        Bind(id, entity, view, transform);
        _pinning = &transform;
        set(transform, wanted);
        _pinning = nullptr;
        // Reading the world values re-arms the change notice.
        transform.version();
        Pin& pin = _pins[id];
        pin.*value = wanted;
        pin.*valid = transform.watcher() == this;
        // A transform someone else watches may change unheard: it is pinned again every frame.
        _heard = _heard || !(pin.*valid);
        ++i;
    }
}

bool PositionRotationTranslateSystem::SameAsLastWalk() const {
    return _positions.GetVersion() == _lastWalk.positionsVersion &&
           _rotations.GetVersion() == _lastWalk.rotationsVersion &&
           SameStorage<0>(_positions, _lastWalk.positions) &&
           SameStorage<0>(_rotations, _lastWalk.rotations) && SameStorage<1>(_positions, _lastWalk.links);
}

void PositionRotationTranslateSystem::Run() {
    if (!_heard && SameAsLastWalk()) {
        return;
    }
    // Changes heard from here on, during the walks too, make the next run walk again.
    _heard = false;
    PinAll(_positions, &Pin::position, &Pin::positionValid,
           [](engine::core::Transform& t, const glm::vec3& v) { t.SetPosition(v); });
    PinAll(_rotations, &Pin::rotation, &Pin::rotationValid,
           [](engine::core::Transform& t, const glm::quat& q) { t.SetRotation(q); });
    _lastWalk.positionsVersion = _positions.GetVersion();
    _lastWalk.rotationsVersion = _rotations.GetVersion();
    CopyStorage<0>(_positions, _lastWalk.positions);
    CopyStorage<0>(_rotations, _lastWalk.rotations);
    CopyStorage<1>(_positions, _lastWalk.links);
}

}  // namespace doorzone
