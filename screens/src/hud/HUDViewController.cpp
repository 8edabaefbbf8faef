/*
 * Keeps the ride's readouts current: level, money, speed with its bar, and the flame icon. OnShow
 * fills them from the saved player data and the player entity, then speed, money and flame signals
 * update them one by one. ShowSpeed is the common path for the speed text and bar, and _shownSpeed
 * remembers the last value so that OnSpeed can tell a rise from a fall. FadeTo serves both showing
 * and hiding.
 */
#include <screens/hud/HUDViewController.h>

#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>
#include <ecs/game/level/PlayerConfigSettings.h>

#include <engine/tween/Tweens.h>
#include <engine/ui/UiTweens.h>

#include <algorithm>
#include <string>

namespace doorzone {

namespace tw = engine::tween;

void HUDViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_playerData);
    in(_world);
    // May stay null; ShowSpeed then falls back to a range of 10 to 50.
    in.Optional(_settings);
}

void HUDViewController::Initialize() {
    // Without a view there is no object to tie the subscriptions to, so none are made.
    HUDView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    _signalBus->Subscribe<SignalSpeed>([this](const SignalSpeed& s) { OnSpeed(s); })
        .AddTo(view->gameObject());
    _signalBus->Subscribe<SignalOnFlame>([this](const SignalOnFlame& s) { OnFlame(s); })
        .AddTo(view->gameObject());
    _signalBus->Subscribe<SignalUpdateMoney>([this](const SignalUpdateMoney& s) { OnMoney(s); })
        .AddTo(view->gameObject());
}

void HUDViewController::OnShow() {
    HUDView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    if (view->level2) {
        view->level2->SetText(std::to_string(ShownLevel(_playerData->GetData().Level)));
    }
    // The level's money so far: 0 at the start, the running total when the HUD comes back after the menu.
    // The speed shows the rider's until the first speed signal arrives.
    std::int32_t money = 0;
    std::int32_t speed = 0;
    if (const auto player = EcsExtensions::GetEntity<PlayerComponent>(*_world); !player.IsNull()) {
        money = _world->GetOrAdd<MoneyComponent>(player).Value;
        // The cast drops the fraction, so 12.9 is shown as 12.
        speed = static_cast<std::int32_t>(_world->GetOrAdd<PlayerComponent>(player).speed);
    }
    if (view->money2) {
        view->money2->SetText(std::to_string(money));
    }
    // Sets the baseline for OnSpeed: the first signal pulses only if it exceeds the speed already
    // on screen.
    _shownSpeed = speed;
    ShowSpeed(speed);
    FadeTo(1.0f);
}

void HUDViewController::OnHide() {
    FadeTo(0.0f);
}

void HUDViewController::FadeTo(float alpha) {
    HUDView* view = View.Get();
    if (view == nullptr || !view->canvasGroup) {
        return;
    }
    // A fade still running from the last show or hide would fight this one.
    tw::Kill(*view->canvasGroup);
    engine::ui::Fade(*view->canvasGroup, alpha, 0.5f);
}

void HUDViewController::OnSpeed(const SignalSpeed& signal) {
    HUDView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    // The speed only rises through presses; the decay never pulses.
    if (signal.Speed > _shownSpeed && view->speed2) {
        engine::core::Transform& readout = view->speed2->transform();
        // Quick presses can arrive in mid-pulse. Stopping the old pulse and resetting the scale
        // keeps the readout from growing with each press.
        tw::Kill(readout);
        readout.SetLocalScale({1.0f, 1.0f, 1.0f});
        // Two yoyo loops are one trip out and one back, so the pulse ends at the resting scale of
        // 1.
        tw::Scale(readout, {kPulseScale, kPulseScale, 1.0f}, kPulseSeconds)
            .SetLoops(2, tw::LoopType::Yoyo)
            .SetEase(tw::Ease::OutSine);
    }
    // Stored on a fall too, so the next rise is measured from the latest value: 20, 18, 19 pulses
    // on the 19.
    _shownSpeed = signal.Speed;
    ShowSpeed(signal.Speed);
}

void HUDViewController::ShowSpeed(std::int32_t speed) {
    HUDView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    if (view->speed2) {
        view->speed2->SetText(std::to_string(speed));
    }
    if (view->speedFill) {
        const float lowest = _settings != nullptr ? _settings->minSpeed : 10.0f;
        const float top = _settings != nullptr ? _settings->maxSpeed : 50.0f;
        // The bar's share of the range between lowest and top. With 10 and 50, a speed of 30 gives
        // 20 / 40 = 0.5, and a speed of 5 gives a negative share that the clamp turns into 0. An
        // empty or reversed range shows a full bar instead of dividing by zero or less.
        const float share = top > lowest ? (static_cast<float>(speed) - lowest) / (top - lowest) : 1.0f;
        view->speedFill->SetAnchorMax({std::clamp(share, 0.0f, 1.0f), 1.0f});
    }
}

void HUDViewController::OnMoney(const SignalUpdateMoney& signal) {
    HUDView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    if (view->money2) {
        view->money2->SetText(std::to_string(signal.Value));
    }
    if (view->dollar) {
        // A new pulse starts from rest; one started from a running pulse would leave the icon enlarged.
        engine::core::Transform& icon = view->dollar->transform();
        tw::Kill(icon);
        icon.SetLocalScale({1.0f, 1.0f, 1.0f});
        tw::Scale(icon, {1.5f, 1.5f, 1.0f}, 0.2f).SetLoops(2, tw::LoopType::Yoyo).SetEase(tw::Ease::InSine);
    }
}

void HUDViewController::OnFlame(const SignalOnFlame& signal) {
    HUDView* view = View.Get();
    if (view == nullptr || !view->flame) {
        return;
    }
    engine::core::GameObject& icon = view->flame->gameObject();
    icon.SetActive(signal.Value);
    // The endless flicker starts on the first activation only. canFlame stays set when the flame
    // goes out, so later signals just toggle the icon and do not stack a second loop on it.
    if (icon.activeSelf() && !canFlame) {
        canFlame = true;
        tw::Scale(icon.transform(), {1.1f, 1.1f, 1.0f}, 0.3f)
            .SetLoops(-1, tw::LoopType::Yoyo)
            .SetEase(tw::Ease::InOutSine);
    }
}

}  // namespace doorzone
