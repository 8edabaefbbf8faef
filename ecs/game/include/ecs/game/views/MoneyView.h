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
    // Places itself on the road side of its car, at the offset (-2.03 when the car's side is true, else
    // 2.03, 1.05, z drawn from -20 to -10) from the car, which carries no rotation. Without a car among its
    // ancestors it stays where it is.
    void SetPosition();
    // Reports, then hides its object.
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace doorzone
