/*
 * Runs the win scene for a finish gate: fireworks, a stop, a timeline that moves rider and camera,
 * and at its end the win window. Execute only starts the timeline; the multiplier is stored and
 * the window opened later, in the completion callback. That callback outlives the call, so it
 * captures the player, the multiplier and the bus pointer by value.
 */
#include <ecs/game/systems/FinishSystem.h>

#include "PlayerCrash.h"

#include <ecs/game/systems/WinCamera.h>
#include <ecs/game/systems/WindowNames.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/xView.h>

#include <simpleui/SignalExtensions.h>

#include <engine/tween/Tweens.h>

#include <glm/trigonometric.hpp>

#include <cmath>

namespace doorzone {

namespace tw = engine::tween;

void FinishSystem::Inject(engine::di::Injector& in) {
    PlayEventSystem::Inject(in);
    in(_signalBus);
}

void FinishSystem::Execute(engine::ecs::Entity entity) {
    engine::ecs::World& world = GetWorld();
    auto* gate = dynamic_cast<xView*>(world.GetOrAdd<LinkComponent>(entity).View);
    for (const uint32_t i : _players) {
        const engine::ecs::Entity player = _players.GetEntity(i);
        auto* view = dynamic_cast<PlayerView*>(_players.Get2(i).View);
        if (gate != nullptr) {
            gate->ActivateFirework();
        }
        world.GetOrAdd<StopComponent>(player);
        // RampSystem adds this component and MoveSideSystem ignores swipes while it is present;
        // removing it ends that block.
        world.Del<OnFinishComponent>(player);

        // Read now, so that the completion callback needs no gate. Without a gate the multiplier
        // is 0.
        const std::int32_t multiplier = gate != nullptr ? gate->x : 0;
        engine::di::SignalBus* bus = _signalBus;
        tw::Sequence win = tw::NewSequence();
        if (view != nullptr) {
            // Nested tweens are linear so that the sequence's one ease shapes the
            // whole timeline.
            if (view->ded != nullptr) {
                win.Insert(0.0f,
                           tw::Rotate(*view->ded, kLeanRotation, kLeanSeconds).SetEase(tw::Ease::Linear));
                win.Insert(kStraightenAt,
                           tw::Rotate(*view->ded, kStraightRotation, kLeanSeconds).SetEase(tw::Ease::Linear));
            }
            if (engine::core::Transform* cam = ChildCamera(*view)) {
                // Aims the camera from its final height at kWinCameraLookHeight, using the height
                // difference and the distance behind the player. With a difference of 3 and a
                // kWinCameraBack of -4 this would be atan2(3, 4), about 36.9 degrees.
                const float pitch =
                    glm::degrees(std::atan2(kWinCameraHeight - kWinCameraLookHeight, -kWinCameraBack));
                win.Insert(0.0f, tw::MoveX(*cam, 0.0f, kCameraSeconds).SetEase(tw::Ease::Linear))
                    .Insert(0.0f, tw::LocalMoveY(*cam, kWinCameraHeight, kWinCameraRiseSeconds)
                                      .SetEase(tw::Ease::Linear))
                    .Insert(0.0f,
                            tw::LocalMoveZ(*cam, kWinCameraBack, kCameraSeconds).SetEase(tw::Ease::Linear))
                    .Insert(0.0f,
                            tw::Rotate(*cam, {pitch, 0.0f, 0.0f}, kCameraSeconds).SetEase(tw::Ease::Linear));
            }
            win.InsertCallback(kWinAnimationAt, [view] {
                view->EnableWinAnimation();
                view->MoveOutStrolle();
            });
            // The animation callback holds a raw pointer to the view, and this link ties the
            // sequence to that view's object.
            win.SetLink(view->gameObject());
        }
        // The timeline always spans the whole win scene, whatever the view
        // provides.
        win.InsertCallback(kWinSequenceSeconds, [] {})
            .SetEase(tw::Ease::OutSine)
            .OnComplete([player, multiplier, bus] {
                // The entity may have gone while the timeline ran, so it is checked before the
                // write. The window opens either way.
                if (player.IsAlive()) {
                    player.GetWorld()->GetOrAdd<XComponent>(player).Value = multiplier;
                }
                SimpleUi::OpenWindow(*bus, kGameWinWindowName);
            });
        PlaySound(EGameSound::Gate);
        Feedback(EGameSound::Fireworks, kVibrationMs);
    }
}

}  // namespace doorzone
