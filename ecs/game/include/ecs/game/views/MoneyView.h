#pragma once

#include <ecs/game/views/InteractableView.h>

#include <persistence/CommonPlayerData.h>
#include <persistence/ICommonPlayerDataService.h>

#include <engine/di/Injection.h>

#include <cstdint>

namespace doorzone {

// A money pick-up beside a car; it hides itself once taken.
class MoneyView : public InteractableView, public engine::di::IInjectable {
  public:
    // The amount it gives.
    std::int32_t money = 0;
    // Injected when the scene has it; the pick-up itself does not read it.
    ICommonPlayerDataService<CommonPlayerData>* _playerData = nullptr;

    void Inject(engine::di::Injector& injector) override;

    // Stores the entity, writes `money` into its MoneyComponent, then SetPosition.
    void Link(engine::ecs::Entity entity) override;
    // Places itself on the road side of its car, kSideOffset across (toward negative x when the car's side is
    // true), kHeight up and a z drawn from kNearestZ to kFarthestZ from the car, which carries no rotation.
    // Without a car among its ancestors it stays where it is.
    void SetPosition();

    static constexpr float kSideOffset = 2.03f;
    static constexpr float kHeight = 1.05f;
    static constexpr float kNearestZ = -20.0f;
    static constexpr float kFarthestZ = -10.0f;
    // Reports, then hides its object.
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace doorzone
