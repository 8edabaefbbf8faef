#include <app/AutoPlayer.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/CarView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/ScooterView.h>
#include <screens/common/PlayerData.h>
#include <screens/hud/StartToPlayView.h>
#include <screens/hud/TouchpadViewController.h>
#include <screens/levelend/FailView.h>
#include <screens/levelend/GameWinView.h>
#include <screens/menu/MainMenuView.h>

#include <content/scenes/GameScenes.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/ExecuteEvents.h>

#include <cmath>
#include <limits>

namespace doorzone {
namespace {

using engine::core::GameObject;

// A window has to show this long before the bot presses its button (its opening tween has played).
constexpr int kSettleFrames = 45;
// Presses come this often; the speed then stays near the top.
constexpr int kPressPeriod = 4;
// A side change is asked for at most this often (it takes about half a second at low speed).
constexpr int kSwipeCooldown = 12;
// How far ahead the bot looks, and how near a danger must be before it changes side.
constexpr float kLookAhead = 60.0f;
constexpr float kReactDistance = 38.0f;
// The rider's lanes, a scooter's speed (half the minimum speed) and how near one may pass it sideways.
constexpr float kLaneX = 1.75f;
constexpr float kScooterSpeed = 5.0f;
constexpr float kScooterClearance = 1.6f;

template <class TView>
SimpleUi::CustomButton* VisibleButton(engine::core::Ref<SimpleUi::CustomButton> TView::*button) {
    for (TView* view : engine::core::FindObjectsOfType<TView>()) {
        SimpleUi::CustomButton* target = (view->*button).Get();
        if (target != nullptr && target->gameObject().activeInHierarchy() && target->IsInteractable()) {
            return target;
        }
    }
    return nullptr;
}

void Click(SimpleUi::CustomButton& button) {
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    data.button = engine::ui::InputButton::Left;
    data.pointerPress = engine::core::Ref<GameObject>(button.gameObject());
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        &button.gameObject(), [&data](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace

AutoPlayer::AutoPlayer(engine::core::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(engine::core::FrameStage::LateUpdate, [this] { Frame(); });
}

AutoPlayer::~AutoPlayer() {
    engine_.RemoveFrameHook(hook_);
}

std::string AutoPlayer::Summary() const {
    return "levels started " + std::to_string(stats_.levelsStarted) + ", won " + std::to_string(stats_.wins) +
           ", failed " + std::to_string(stats_.fails) + ", highest level " +
           std::to_string(stats_.highestLevel);
}

void AutoPlayer::Frame() {
    ++frame_;
    if (PressButtons()) {
        return;
    }
    auto* context = engine::di::SceneContext::Find(content::kGameContext);
    if (context == nullptr || !context->IsRunning()) {
        return;
    }
    auto* touchpad = context->Container().TryResolve<TouchpadViewController>();
    auto* player = engine::core::FindObjectOfType<PlayerView>();
    if (player != currentPlayer_) {
        currentPlayer_ = player;
        seenMoney_.clear();
        lastZ_.reset();
    }
    if (touchpad != nullptr && player != nullptr && player->bicycle != nullptr) {
        Ride(*player, *touchpad);
    }
}

bool AutoPlayer::PressButtons() {
    enum class Kind { Menu, Start, Win, Fail };
    SimpleUi::CustomButton* button = nullptr;
    Kind kind = Kind::Menu;
    if ((button = VisibleButton(&GameWinView::nextLevel)) != nullptr) {
        kind = Kind::Win;
    } else if ((button = VisibleButton(&FailView::Restart)) != nullptr) {
        kind = Kind::Fail;
    } else if ((button = VisibleButton(&StartToPlayView::StartToPlay)) != nullptr) {
        kind = Kind::Start;
    } else if ((button = VisibleButton(&MainMenuView::NewGame)) != nullptr) {
        kind = Kind::Menu;
    }
    if (button != visibleButton_) {
        visibleButton_ = button;
        visibleFrames_ = 0;
    }
    if (button == nullptr) {
        clickedButton_ = nullptr;
        return false;
    }
    // A clicked window stays up during the black fade: one click is enough.
    if (button == clickedButton_) {
        return true;
    }
    if (++visibleFrames_ < kSettleFrames || frame_ - lastClick_ < kSettleFrames) {
        return true;
    }
    lastClick_ = frame_;
    visibleFrames_ = 0;
    auto& project = engine::di::ProjectContext::Instance().Container();
    const std::int32_t level = project.Resolve<IPlayerDataService>().GetData().Level;
    switch (kind) {
        case Kind::Win:
            ++stats_.wins;
            engine::core::Log().info("[AutoPlayer] Won; next level {}", level);
            break;
        case Kind::Fail:
            ++stats_.fails;
            engine::core::Log().info("[AutoPlayer] Failed level {}; retrying", level);
            break;
        case Kind::Start:
            ++stats_.levelsStarted;
            stats_.highestLevel = std::max(stats_.highestLevel, level);
            break;
        case Kind::Menu:
            break;
    }
    clickedButton_ = button;
    Click(*button);
    return true;
}

void AutoPlayer::Ride(PlayerView& player, TouchpadViewController& touchpad) {
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    if (pressed_) {
        touchpad.OnPointerUp(data);
        pressed_ = false;
    } else if (frame_ - lastPress_ >= kPressPeriod) {
        touchpad.OnPointerDown(data);
        pressed_ = true;
        lastPress_ = frame_;
    }

    const glm::vec3 rider = player.bicycle->position();
    speed_ = lastZ_ ? std::max(0.0f, (rider.z - *lastZ_) / std::max(engine::core::Time::deltaTime(), 1e-4f))
                    : 0.0f;
    lastZ_ = rider.z;
    const float side = player.bicycle->localPosition().x >= 0.0f ? 1.0f : -1.0f;
    if (frame_ - lastSwipe_ < kSwipeCooldown) {
        return;
    }
    const float here = DangerAhead(side, rider.z);
    const float there = DangerAhead(-side, rider.z);
    if (here < kReactDistance && there > here) {
        touchpad.OnSwipe(SwipeData{.Direction = side < 0.0f});
        lastSwipe_ = frame_;
    }
}

float AutoPlayer::DangerAhead(float side, float riderZ) {
    float nearest = std::numeric_limits<float>::max();
    // A car whose money was taken is opening its door into the road on its side.
    for (CarView* car : engine::core::FindObjectsOfType<CarView>()) {
        const float ahead = car->transform().position().z - riderZ;
        if (ahead < -2.0f || ahead > kLookAhead || (car->side ? 1.0f : -1.0f) != side) {
            continue;
        }
        auto* money = car->gameObject().GetComponentInChildren<MoneyView>(true);
        if (money == nullptr) {
            continue;
        }
        // Cars that keep no pick-up hide it from the start; only one seen and then gone was taken.
        const bool shown = money->gameObject().activeInHierarchy();
        if (shown) {
            seenMoney_.insert(money);
        }
        if (!shown && seenMoney_.contains(money)) {
            nearest = std::min(nearest, std::max(ahead, 0.0f));
        }
    }
    // Scooters are slow: where one will be when the rider reaches it decides which side it blocks.
    const float riderSpeed = std::max(speed_, 10.0f);
    for (ScooterView* scooter : engine::core::FindObjectsOfType<ScooterView>()) {
        const glm::vec3 at = scooter->transform().position();
        const float ahead = at.z - riderZ;
        if (ahead < -3.0f || ahead > kLookAhead) {
            continue;
        }
        const float arrival = std::max(ahead, 0.0f) / riderSpeed;
        const float predicted = at.x + scooter->transform().forward().x * kScooterSpeed * arrival;
        const float lane = side * kLaneX;
        const bool blocks = std::abs(at.x - lane) < kScooterClearance ||
                            std::abs(predicted - lane) < kScooterClearance ||
                            (at.x - lane) * (predicted - lane) < 0.0f;
        if (blocks) {
            nearest = std::min(nearest, std::max(ahead, 0.0f));
        }
    }
    return nearest;
}

}  // namespace doorzone
