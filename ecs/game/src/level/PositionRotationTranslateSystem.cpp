#include <ecs/game/level/PositionRotationTranslateSystem.h>

namespace doorzone {

void PositionRotationTranslateSystem::Run() {
    for (const uint32_t i : _positions) {
        if (ILinkable* view = _positions.Get2(i).View) {
            view->Transform().SetPosition(_positions.Get1(i).Value);
        }
    }
    for (const uint32_t i : _rotations) {
        if (ILinkable* view = _rotations.Get2(i).View) {
            view->Transform().SetRotation(_rotations.Get1(i).Value);
        }
    }
}

}  // namespace doorzone
