#pragma once

#include <ecs/ReactiveSystem.h>
#include <ecs/game/audio/IGameSoundPlayer.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/systems/PlayStage.h>

#include <engine/di/DiContainer.h>

#include <cstdint>

namespace doorzone {

// Base of the systems that answer a rider's event: outside Play the event is dropped unanswered (its trigger
// is still removed), and an answer ends in Feedback.
template <engine::ecs::Component TEvent>
class PlayEventSystem : public ReactiveSystem<TEvent> {
  public:
    // A subclass with dependencies of its own declares its Inject and calls this one from it.
    void Inject(engine::di::Injector& in) {
        in(_vibration);
        in.Optional(_sounds);
    }

  protected:
    bool EntityFilter(engine::ecs::Entity) override { return IsPlayStage(_stages); }

    // A world without a sound player stays silent.
    void PlaySound(EGameSound sound) { PlayGameSound(_sounds, sound); }
    // The event's sound and a pulse of `vibrationMs`.
    void Feedback(EGameSound sound, std::int64_t vibrationMs) {
        PlaySound(sound);
        _vibration->Vibrate(vibrationMs);
    }

  private:
    VibrationService* _vibration = nullptr;
    IGameSoundPlayer* _sounds = nullptr;
    StageFilter _stages{*this};
};

}  // namespace doorzone
