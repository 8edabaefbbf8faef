/*
 * Drives the tutorial hints on level 0 by firing signals as a timer passes fixed thresholds. The
 * timer advances only once the saved data says that the education has started.
 */
#include <ecs/game/systems/EducationSystem.h>

#include <persistence/CommonPlayerData.h>
#include <persistence/ICommonPlayerDataService.h>
#include <screens/signals/GameSignals.h>

#include <engine/core/Time.h>

namespace doorzone {

void EducationSystem::Inject(engine::di::Injector& in) {
    in(_playerData);
    in(_signalBus);
}

void EducationSystem::Run() {
    const CommonPlayerData& data = _playerData->GetData();
    if (data.Level != 0) {
        return;
    }
    if (data.isEducationStarted) {
        _timer += engine::core::Time::deltaTime();
        _signalBus->Fire(SignalEducation{EEducationType::Side});
    }
    // The checks are not exclusive: once a threshold is passed its signal fires on every run, so
    // listeners must accept repeats, and the order of the checks decides which signal comes last.
    if (_timer >= kCloseSideSeconds) {
        _signalBus->Fire(SignalEducation{EEducationType::CloseSide});
    }
    if (_timer >= kTapSeconds) {
        _signalBus->Fire(SignalEducation{EEducationType::Tap});
    }
    if (_timer >= kCloseTapSeconds) {
        _signalBus->Fire(SignalEducation{EEducationType::CloseTap});
    }
}

}  // namespace doorzone
