#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

namespace doorzone {

struct CommonPlayerData;
template <class T>
class ICommonPlayerDataService;

// Paces the first level's hints. Once the start button was pressed on level 0 it counts frame time, whatever
// the stage, and publishes every frame: Side, then CloseSide from 4 s, Tap from 8 s, CloseTap from 12 s.
// The hint handler turns the last signal of a frame into the visible hint and the stage.
class EducationSystem : public IEcsUpdateSystem {
  public:
    static constexpr float kCloseSideSeconds = 4.0f;
    static constexpr float kTapSeconds = 8.0f;
    static constexpr float kCloseTapSeconds = 12.0f;

    void Inject(engine::di::Injector& in);

    void Run() override;

    // Seconds counted since the start button on level 0.
    float timer() const { return _timer; }

  private:
    ICommonPlayerDataService<CommonPlayerData>* _playerData = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>> _stages{*this};
    float _timer = 0.0f;
};

}  // namespace doorzone
