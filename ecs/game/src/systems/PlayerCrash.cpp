/*
 * Holds the crash shared by CrushSystem and HitSystem, and the camera lookup that FinishSystem
 * also uses.
 */
#include "PlayerCrash.h"

#include <ecs/Components.h>
#include <ecs/game/systems/WindowNames.h>
#include <ecs/game/views/PlayerView.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/SignalExtensions.h>

#include <engine/render/Camera.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

namespace tw = engine::tween;

engine::core::Transform* ChildCamera(const PlayerView& view) {
    auto* camera = view.GetComponentInChildren<engine::render::Camera>(true);
    return camera != nullptr ? &camera->transform() : nullptr;
}

void CrashPlayer(engine::ecs::World& world, engine::ecs::Entity player, PlayerView* view,
                 engine::di::SignalBus& bus) {
    // The entity state and the zero speed signal come before the view check, so a player without a
    // view still stops; it gets no ragdoll and no fail window.
    world.GetOrAdd<StopComponent>(player);
    world.GetOrAdd<IsCrushedComponent>(player);
    world.GetOrAdd<PlayerComponent>(player).speed = 0.0f;
    bus.Fire(SignalSpeed{0});
    if (view == nullptr) {
        return;
    }
    view->EnableRagdoll();

    tw::Sequence camera = tw::NewSequence();
    if (engine::core::Transform* cam = ChildCamera(*view)) {
        camera.Append(tw::LocalMoveY(*cam, 20.0f, kCrashCameraSeconds))
            .Join(tw::LocalMoveZ(*cam, -30.0f, kCrashCameraSeconds));
    } else {
        // Without a camera an empty interval keeps the same delay before the fail window.
        camera.AppendInterval(kCrashCameraSeconds);
    }
    // The callback holds the bus by reference, so the bus must outlive the camera tween.
    camera.SetLink(view->gameObject()).OnComplete([&bus] { SimpleUi::OpenWindow(bus, kFailWindowName); });
}

}  // namespace doorzone
