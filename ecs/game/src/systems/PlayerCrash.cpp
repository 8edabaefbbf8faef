/*
 * Ends a player's ride after a collision. Component changes and the speed signal take effect at
 * once, while the camera move and the fail window run on a tween sequence that outlives the call.
 * The update callback therefore holds Refs that it checks each time, and the signal bus must live
 * until the sequence completes.
 */
#include "PlayerCrash.h"

#include <ecs/Components.h>
#include <ecs/game/systems/WindowNames.h>
#include <ecs/game/views/PlayerView.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/SignalExtensions.h>

#include <engine/core/Ref.h>
#include <engine/render/Camera.h>
#include <engine/tween/Tweens.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace doorzone {

namespace tw = engine::tween;

engine::core::Transform* ChildCamera(const PlayerView& view) {
    auto* camera = view.GetComponentInChildren<engine::render::Camera>(true);
    return camera != nullptr ? &camera->transform() : nullptr;
}

void CrashPlayer(engine::ecs::World& world, engine::ecs::Entity player, PlayerView* view,
                 engine::di::SignalBus& bus, const engine::core::Transform* hazard) {
    world.GetOrAdd<StopComponent>(player);
    world.GetOrAdd<IsCrushedComponent>(player);
    world.GetOrAdd<PlayerComponent>(player).speed = 0.0f;
    bus.Fire(SignalSpeed{0});
    // Without a view the player is still stopped and marked, but there is no camera move and no
    // fail window.
    if (view == nullptr) {
        return;
    }
    view->EnableRagdoll();

    tw::Sequence camera = tw::NewSequence();
    if (engine::core::Transform* cam = ChildCamera(*view)) {
        // The camera turns from its riding view toward the middle of the rider (thrown by the ragdoll) and
        // the hazard, and keeps looking there as the rider tumbles.
        const engine::core::Ref<engine::core::Transform> rider =
            view->ded != nullptr ? engine::core::Ref<engine::core::Transform>(*view->ded) : nullptr;
        // The position is copied once, so the camera aims at where the hazard was at the crash
        // even if it moves afterwards.
        const glm::vec3 hazardAt = hazard != nullptr ? hazard->position() : cam->position();
        const bool hasHazard = hazard != nullptr;
        const glm::quat riding = cam->rotation();
        // Blend factor from the riding view (0) to the full look at the target (1). It is shared
        // because the tween's getter, its setter and OnUpdate all use it after this function has
        // returned.
        auto turn = std::make_shared<float>(0.0f);
        const engine::core::Ref<engine::core::Transform> live(*cam);
        camera.Append(tw::LocalMoveY(*cam, kCrashCameraHeight, kCrashCameraSeconds))
            .Join(tw::LocalMoveZ(*cam, kCrashCameraBack, kCrashCameraSeconds))
            .Join(tw::To<float>([turn] { return *turn; }, [turn](float v) { *turn = v; }, 1.0f,
                                kCrashCameraTurnSeconds)
                      .SetEase(tw::Ease::InOutSine))
            .OnUpdate([live, rider, hazardAt, hasHazard, riding, turn] {
                engine::core::Transform* eye = live.Get();
                const engine::core::Transform* body = rider.Get();
                if (eye == nullptr || body == nullptr) {
                    return;
                }
                const glm::vec3 target = hasHazard ? (body->position() + hazardAt) * 0.5f : body->position();
                eye->LookAt(target);
                // LookAt has just set the full aim, which is read back and blended with the riding
                // rotation: at a turn of 0.5 the camera is halfway between the two.
                eye->SetRotation(glm::slerp(riding, eye->rotation(), *turn));
            });
    } else {
        // With no camera to move, the empty interval keeps a delay before the fail window.
        camera.AppendInterval(kCrashCameraSeconds);
    }
    camera.SetLink(view->gameObject()).OnComplete([&bus] { SimpleUi::OpenWindow(bus, kFailWindowName); });
}

}  // namespace doorzone
