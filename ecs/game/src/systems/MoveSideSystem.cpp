/*
 * Turns a swipe into a side change: the bicycle slides to the left or right offset while the rider
 * leans and turns with it. IsMovingSideComponent marks the player from the start of the slide
 * until its tween completes.
 */
#include <ecs/game/systems/MoveSideSystem.h>

#include <ecs/game/audio/IGameSoundPlayer.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/PlayStage.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/tween/Tweens.h>

namespace doorzone {

namespace tw = engine::tween;

void MoveSideSystem::Inject(engine::di::Injector& in) {
    in(_settings);
    in.Optional(_sounds);
}

void MoveSideSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    // The filter is tested for emptiness before its entity 0 is read. OnFinishComponent, added by
    // RampSystem, blocks swipes from the ramp on.
    if (!IsPlayStage(_stages) ||
        (!_anyPlayer.IsEmpty() && world.Has<OnFinishComponent>(_anyPlayer.GetEntity(0)))) {
        return;
    }
    const bool right = world.GetOrAdd<SwipeComponent>(entity).Value.Direction;
    const float dir = right ? 1.0f : -1.0f;
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        // SpringboardSystem holds this component while the rider tilts; a swipe in that time is
        // dropped, not queued.
        if (world.Has<NotChangeSideComponent>(player)) {
            return;
        }
        auto* view = dynamic_cast<PlayerView*>(_players.Get2(i).View);
        if (view == nullptr || view->bicycle == nullptr) {
            continue;
        }
        const float duration = SideChangeDuration(_players.Get1(i).speed);
        world.GetOrAdd<IsMovingSideComponent>(player);
        PlayGameSound(_sounds, EGameSound::SideChange);
        // The target is an absolute local x: with a bicyclePosX of 1.5, a right swipe ends at 1.5
        // and a left one at -1.5.
        tw::NewSequence()
            .Append(tw::LocalMoveX(*view->bicycle, _settings->bicyclePosX * dir, duration))
            .OnComplete([&world, player] {
                if (world.IsAlive(player)) {
                    world.Del<IsMovingSideComponent>(player);
                }
            });
        // The bicycle leans into the new side with its rider (their tops toward +x for dir 1), and the
        // rider turns toward it.
        if (view->lean != nullptr) {
            // Two yoyo loops of half the duration go out and back, so the lean ends together with
            // the slide: 0.4 s of sliding gives 0.2 s each way.
            tw::LocalRotate(*view->lean, {0.0f, 0.0f, -14.0f * dir}, duration * 0.5f)
                .SetEase(tw::Ease::OutSine)
                .SetLoops(2, tw::LoopType::Yoyo);
        }
        if (view->ded != nullptr) {
            tw::LocalRotate(*view->ded, {0.0f, 12.0f * dir, 0.0f}, duration * 0.5f)
                .SetEase(tw::Ease::OutSine)
                .SetLoops(2, tw::LoopType::Yoyo);
        }
    }
}

}  // namespace doorzone
