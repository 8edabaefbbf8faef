/*
 * Plays the game unattended from a hook in the LateUpdate stage. A frame first looks for a window
 * button to press; with none showing and a stage running, it gathers the level's layout once per
 * player view, reads a fresh road snapshot from it, lets the side and speed planners decide, and
 * hands the result to the touchpad controller as swipes and presses. Once the rider is crushed,
 * steering stops and a cause is worked out, which the press on the fail window later logs.
 * Gathering has to come before riding or describing a crash, because both read the level it
 * stores.
 */
#include <app/AutoPlayer.h>

#include <app/autoplay/SidePlanner.h>
#include <app/autoplay/SpeedPlanner.h>

#include <content/level/GameplayTuning.h>
#include <ecs/Components.h>
#include <ecs/game/views/RampView.h>
#include <ecs/game/views/ScooterFinishView.h>
#include <ecs/game/views/SpringboardView.h>
#include <ecs/game/views/ZebraCrossingView.h>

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

#include <spdlog/fmt/fmt.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doorzone {
namespace {

using engine::core::GameObject;

// A window has to show this long before the bot presses its button (its opening tween has played).
constexpr int kSettleFrames = 45;
// A swipe shows as a running side change within this many frames, or it was dropped (a paused stage).
constexpr int kSwipeFrames = 3;
// A door counts as opening once it has turned this far (degrees) from where it stood.
constexpr float kDoorMoved = 2.0f;

// Signed shortest turn from `b` to `a`, within -180 to 180, so an angle that crosses 0/360 does
// not look like a full turn. With a = 2 and b = 359, fmod gives -357 and the wrap makes it 3; with
// a = 350 and b = 10, 340 becomes -20.
float DeltaDegrees(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

// Heading in degrees around the vertical axis: 0 faces +z and 90 faces +x, which is why x is the
// first argument of atan2.
float Yaw(const engine::core::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
}

const char* SideName(float x) {
    return x >= 0.0f ? "right" : "left";
}

// The lane hazards ahead, as the log shows them: "L+14.2 open" is an open door on the left 14.2 ahead.
std::string Describe(const autoplay::RoadSnapshot& road) {
    constexpr float kShown = autoplay::SidePlanner::kHorizon + 5.0f;
    const auto& rider = road.rider;
    auto lane = [](int side) { return side > 0 ? 'R' : 'L'; };
    std::string text = fmt::format("side change {}, lock {:.1f} m, speed {:.1f}; doors",
                                   rider.moving ? "running" : "none", rider.lockLeft, rider.speed);
    for (const auto& door : road.doors) {
        // Of the doors in range, those that are open or carry a pick-up are listed; the rest would
        // only lengthen the line. The match compares addresses, so `door` has to stay a reference
        // into `road.doors`: a copy would never equal the element that `p.door` indexes.
        if (door.z - rider.z < kShown &&
            (door.open || std::any_of(road.pickups.begin(), road.pickups.end(), [&](const auto& p) {
                 return &road.doors[static_cast<std::size_t>(p.door)] == &door;
             }))) {
            text += fmt::format(" {}{:+.1f}{}", lane(door.side), door.z - rider.z, door.open ? " open" : "");
        }
    }
    text += "; pick-ups";
    for (const auto& pickup : road.pickups) {
        if (pickup.z - rider.z < kShown) {
            text += fmt::format(" {}{:+.1f}", lane(pickup.side), pickup.z - rider.z);
        }
    }
    text += "; springboards";
    for (const auto& board : road.springboards) {
        if (board.z - rider.z < kShown && board.z - rider.z > -5.0f) {
            text += fmt::format(" {}{:+.1f}", lane(board.side), board.z - rider.z);
        }
    }
    return text;
}

// Scanning the scene is costly (a level holds tens of thousands of objects): what the bot looks for is
// looked up this often and kept by weak reference in between.
constexpr int kRescanFrames = 15;

// Replaces the whole list, so views that have gone since the last scan drop out of it. Until the
// next scan a view may disappear, so users of the list test what Get() returns.
template <class TView>
void Rescan(std::vector<engine::core::Ref<TView>>& found) {
    found.clear();
    for (TView* view : engine::core::FindObjectsOfType<TView>()) {
        found.emplace_back(view);
    }
}

// Finds the first view whose button can be pressed now; `button` names the field to read, so one
// function serves all window types. The active and interactable states are read on every call, not
// at scan time, so a window that hides between scans stops counting at once.
template <class TView>
SimpleUi::CustomButton* VisibleButton(const std::vector<engine::core::Ref<TView>>& views,
                                      engine::core::Ref<SimpleUi::CustomButton> TView::*button) {
    for (const auto& ref : views) {
        TView* view = ref.Get();
        SimpleUi::CustomButton* target = view != nullptr ? (view->*button).Get() : nullptr;
        if (target != nullptr && target->gameObject().activeInHierarchy() && target->IsInteractable()) {
            return target;
        }
    }
    return nullptr;
}

// Delivers the click straight to the button's object, with no pointer position or hit test
// involved, so the result does not depend on the layout or the window size.
void Click(SimpleUi::CustomButton& button) {
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    data.button = engine::ui::InputButton::Left;
    data.pointerPress = engine::core::Ref<GameObject>(button.gameObject());
    engine::ui::ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(
        &button.gameObject(), [&data](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace

AutoPlayer::AutoPlayer(engine::core::Engine& engine) : engine_(engine) {
    // The hook keeps a bare `this`, so the destructor has to remove it, and the engine has to
    // outlive this object.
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

// One step of the bot. The frame count and clock advance before any early return, so the waits in
// PressButtons and the lock timing in Read also run through frames without riding.
void AutoPlayer::Frame() {
    ++frame_;
    clock_ += engine::core::Time::deltaTime();
    if (frame_ - scene_.scanned >= kRescanFrames) {
        scene_.scanned = frame_;
        Rescan(scene_.wins);
        Rescan(scene_.fails);
        Rescan(scene_.starts);
        Rescan(scene_.menus);
        // The game context and the player are searched for only while their references are empty,
        // unlike the window lists, which are rebuilt at each scan.
        if (!scene_.game) {
            scene_.game = engine::di::SceneContext::Find(content::kGameContext);
        }
        if (!scene_.player) {
            scene_.player = engine::core::FindObjectOfType<PlayerView>();
        }
    }
    // A window with a usable button takes the whole frame, even while its press is still being
    // waited for, so the bot does not steer underneath it.
    if (PressButtons()) {
        return;
    }
    auto* context = scene_.game.Get();
    if (context == nullptr || !context->IsRunning()) {
        return;
    }
    auto* touchpad = context->Container().TryResolve<TouchpadViewController>();
    auto* player = scene_.player.Get();
    if (player == nullptr || player->bicycle == nullptr || !player->Entity.IsAlive()) {
        return;
    }
    // A different player view means a new or restarted stage, so everything measured from the old
    // one is gathered again.
    if (!level_ || level_->player.Get() != player) {
        Gather(*player);
    }
    // Tested after Gather, since DescribeCrash reads `level_`, and before Ride, so that no input
    // is sent for a crushed rider.
    if (player->Entity.Has<IsCrushedComponent>()) {
        DescribeCrash(*player);
        return;
    }
    if (touchpad != nullptr) {
        Ride(*player, *touchpad);
    }
}

// Returns true while a button is showing, pressed or not, and false when the stage has the screen
// to itself. If several windows show at once, the order of the tests decides: win, fail, start,
// then menu.
bool AutoPlayer::PressButtons() {
    enum class Kind { Menu, Start, Win, Fail };
    SimpleUi::CustomButton* button = nullptr;
    Kind kind = Kind::Menu;
    if ((button = VisibleButton(scene_.wins, &GameWinView::nextLevel)) != nullptr) {
        kind = Kind::Win;
    } else if ((button = VisibleButton(scene_.fails, &FailView::Restart)) != nullptr) {
        kind = Kind::Fail;
    } else if ((button = VisibleButton(scene_.starts, &StartToPlayView::StartToPlay)) != nullptr) {
        kind = Kind::Start;
    } else if ((button = VisibleButton(scene_.menus, &MainMenuView::NewGame)) != nullptr) {
        kind = Kind::Menu;
    }
    // The settling count belongs to one button; a change of button, or none at all, starts it
    // again from zero.
    if (button != visibleButton_) {
        visibleButton_ = button;
        visibleFrames_ = 0;
    }
    if (button == nullptr) {
        // Forgetting the clicked button once nothing shows lets the same button object be pressed
        // again when its window returns.
        clickedButton_ = nullptr;
        return false;
    }
    // A clicked window stays up during the black fade: one click is enough.
    if (button == clickedButton_) {
        return true;
    }
    // Two waits have to pass: the button has shown for 45 frames in a row, and 45 frames have gone
    // by since the last click on any button. The counter stands in the first operand so that it
    // advances even while the second wait is what holds the press back.
    if (++visibleFrames_ < kSettleFrames || frame_ - lastClick_ < kSettleFrames) {
        return true;
    }
    lastClick_ = frame_;
    visibleFrames_ = 0;
    // The stored level is read before Click runs, so whatever the button's handler does to it
    // cannot change the number logged here.
    auto& project = engine::di::ProjectContext::Instance().Container();
    // Logged as the HUD shows it (the stored Level + 1), so a failed level N is replayed with `--level N`.
    const std::int64_t level = ShownLevel(project.Resolve<IPlayerDataService>().GetData().Level);
    switch (kind) {
        case Kind::Win:
            ++stats_.wins;
            engine::core::Log().info("[AutoPlayer] Won; next level {}", level);
            break;
        case Kind::Fail:
            ++stats_.fails;
            engine::core::Log().info("[AutoPlayer] Failed level {}; retrying ({})", level,
                                     crashCause_.empty() ? "cause not seen" : crashCause_);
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

// Records the stage as it stands when its player is first seen: speeds, doors, scooters,
// springboards, crossings, finish and ramp. The result is built in a local and moved into `level_`
// at the end, so the old level stays whole until then. Objects the scene lacks leave their fields
// at the defaults.
void AutoPlayer::Gather(PlayerView& player) {
    Level level;
    level.player = &player;
    if (const auto* config = engine::core::FindObjectOfType<PlayerConfigSettings>()) {
        level.settings.minSpeed = config->minSpeed;
        level.settings.maxSpeed = config->maxSpeed;
        level.settings.speedAdd = config->speedAdd;
        level.settings.speedSub = config->speedSub;
        level.settings.laneX = config->bicyclePosX;
    }
    level.settings.ease = GameplayTuning::kDefaultEase;
    for (CarView* car : engine::core::FindObjectsOfType<CarView>()) {
        if (car->door == nullptr) {
            continue;
        }
        Car entry;
        entry.view = car;
        entry.money = car->gameObject().GetComponentInChildren<MoneyView>(true);
        // This yaw is the reference for "closed": Read and DescribeCrash measure a door's turn
        // against it, so it has to be taken before the door starts to move.
        entry.closedYaw = car->door->eulerAngles().y;
        entry.doorZ = car->door->position().z;
        // Remembered so that Read can tell a car whose money was taken from one that never showed
        // any.
        entry.hadMoney = entry.money && entry.money->gameObject().activeInHierarchy();
        level.cars.push_back(std::move(entry));
    }
    // Indices are sorted rather than the cars, giving Read a z order to search while `cars` keeps
    // the order in which it was found. Doors at z 30, 10 and 20 give the indices 1, 2, 0.
    level.carsByZ.resize(level.cars.size());
    for (std::uint32_t i = 0; i < level.carsByZ.size(); ++i) {
        level.carsByZ[i] = i;
    }
    std::sort(level.carsByZ.begin(), level.carsByZ.end(), [&level](std::uint32_t a, std::uint32_t b) {
        return level.cars[a].doorZ < level.cars[b].doorZ;
    });
    for (ScooterView* scooter : engine::core::FindObjectsOfType<ScooterView>()) {
        const glm::vec3 at = scooter->transform().position();
        level.scooters.push_back({scooter, at.z, {at.x, at.z}, false, 0});
    }
    for (SpringboardView* board : engine::core::FindObjectsOfType<SpringboardView>()) {
        const glm::vec3 at = board->transform().position();
        // A board at exactly x = 0 counts as right, the same rule SideName and Read use.
        level.springboards.push_back({at.x >= 0.0f ? 1 : -1, at.z});
    }
    for (ZebraCrossingView* zebra : engine::core::FindObjectsOfType<ZebraCrossingView>()) {
        level.zebras.push_back(zebra->transform().position().z);
    }
    std::sort(level.zebras.begin(), level.zebras.end());
    // The planners look springboards up by z (the level places them in that order already).
    std::stable_sort(level.springboards.begin(), level.springboards.end(),
                     [](const auto& a, const auto& b) { return a.z < b.z; });
    // Has to run after the zebras are sorted, since the first match is taken as the start of all
    // later crossings. With zebras at 10, 30 and 50 and a first z of 28.5, the limits are 8.15,
    // 28.15 and 48.15, so the index is 2. A scooter past them all gets the size of the list.
    for (Scooter& scooter : level.scooters) {
        // The zebras are sorted, so the crossings it was first seen before are the ones from here on.
        scooter.firstZebraAhead = static_cast<std::size_t>(
            std::find_if(level.zebras.begin(), level.zebras.end(),
                         [&scooter](float zebra) { return scooter.firstZ < zebra - 1.85f; }) -
            level.zebras.begin());
    }
    if (const auto* finish = engine::core::FindObjectOfType<ScooterFinishView>()) {
        level.scooterFinishZ = finish->transform().position().z;
    }
    if (const auto* ramp = engine::core::FindObjectOfType<RampView>()) {
        level.rampZ = ramp->transform().position().z;
    }
    level_ = std::move(level);
    // What was remembered about the previous ride is dropped here, so a swipe, a side lock or a
    // crash cause from it cannot carry over into the new level.
    swipePending_ = 0;
    lockStart_.reset();
    unsafeLogged_ = false;
    crashCause_.clear();
    crashDescribed_ = false;
}

// Turns the live scene into the plain data the planners work on. It also updates state kept
// between frames (last positions, the swipe countdown, the lock start), so it has to run once per
// ridden frame: a second call would see no movement and take the stage for paused.
autoplay::RoadSnapshot AutoPlayer::Read(PlayerView& player) {
    autoplay::RoadSnapshot road;
    road.settings = level_->settings;
    // The limits keep one odd frame from distorting the plan: a hitch of 0.5 s counts as 0.1 s,
    // and a zero delta as 1/240 s, which also keeps the standing threshold below above zero for a
    // positive lowest speed.
    road.settings.frame = std::clamp(engine::core::Time::deltaTime(), 1.0f / 240.0f, 0.1f);
    road.zebras = level_->zebras;
    road.scooterFinishZ = level_->scooterFinishZ;
    road.rampZ = level_->rampZ;

    auto& rider = road.rider;
    const engine::ecs::Entity entity = player.Entity;
    rider.z = player.bicycle->position().z;
    rider.x = player.bicycle->localPosition().x;
    rider.speed =
        entity.Has<PlayerComponent>() ? entity.Get<PlayerComponent>().speed : road.settings.minSpeed;
    rider.finished = entity.Has<OnFinishComponent>();
    // A paused stage holds everything: nothing counts as blocked then.
    const bool paused = std::abs(rider.z - lastRiderZ_) < 1e-4f;
    lastRiderZ_ = rider.z;
    const bool moving = entity.Has<IsMovingSideComponent>();
    // After a swipe the component may take a few frames to appear. Ride sets the count to 3; the
    // next two reads lower it to 2 and 1 and still report a side change, so the swipe is not
    // repeated, and the third reaches 0 and lets the planner try again.
    if (moving) {
        swipePending_ = 0;
    } else if (swipePending_ > 0) {
        --swipePending_;
    }
    rider.moving = moving || swipePending_ > 0;
    // During a side change the side is the one being headed for, not the one x still lies on;
    // otherwise the sign of x decides.
    rider.side = rider.moving ? swipeSide_ : (rider.x >= 0.0f ? 1 : -1);
    // A swipe still waiting to take effect counts as moving but has covered nothing, hence zero.
    rider.moveDone = moving ? autoplay::SidePlanner::SideChangeDone(road, rider.side, rider.x) : 0.0f;
    if (entity.Has<NotChangeSideComponent>()) {
        // The component does not say here how long it has been set, so the clock and speed of the
        // first frame that shows it are kept, and the time left is counted from there.
        if (!lockStart_) {
            lockStart_ = clock_;
            lockSpeed_ = std::max(rider.speed, road.settings.minSpeed);
        }
        // The lock's length in seconds is fixed by the speed at its start, while the distance left
        // uses the current speed. Locked at speed 10, it lasts about 2.17 s; one second later at
        // speed 12, some 1.17 s remain, or 14 m. While the component is present the result stays
        // at 0.5 m or more, so an estimate that runs out early does not report the rider as free.
        const float lockSeconds = (5.0f + 100.0f / 6.0f) / lockSpeed_;
        rider.lockLeft = std::max(0.5f, (lockSeconds - (clock_ - *lockStart_)) * rider.speed);
    } else {
        lockStart_.reset();
    }

    const float near = rider.z - 3.0f;
    const float far = rider.z + autoplay::SidePlanner::kHorizon + 25.0f;
    // The cars whose doors stand in [near, far] (with a margin; the door's own z decides below), in the
    // order of `cars`, as a walk over all of them would meet them.
    const auto doorZ = [this](std::uint32_t i) { return level_->cars[i].doorZ; };
    // The binary searches rely on `carsByZ` being sorted by the door z stored in Gather. The extra
    // metre at both ends allows for doors whose live z has shifted since then.
    const auto first = std::lower_bound(level_->carsByZ.begin(), level_->carsByZ.end(), near - 1.0f,
                                        [&doorZ](std::uint32_t i, float z) { return doorZ(i) < z; });
    const auto last = std::upper_bound(first, level_->carsByZ.end(), far + 1.0f,
                                       [&doorZ](float z, std::uint32_t i) { return z < doorZ(i); });
    nearCars_.assign(first, last);
    std::sort(nearCars_.begin(), nearCars_.end());
    for (const std::uint32_t index : nearCars_) {
        const Car& car = level_->cars[index];
        CarView* view = car.view.Get();
        if (view == nullptr || view->door == nullptr) {
            continue;
        }
        const float z = view->door->position().z;
        if (z < near || z > far) {
            continue;
        }
        const int side = view->side ? 1 : -1;
        const bool moneyShown = car.money && car.money->gameObject().activeInHierarchy();
        // Missing money marks the door as open at once, before it has turned the 2 degrees that
        // `turned` needs, which gives the planners earlier warning.
        const bool taken = car.hadMoney && !moneyShown;
        const bool turned = std::abs(DeltaDegrees(view->door->eulerAngles().y, car.closedYaw)) > kDoorMoved;
        road.doors.push_back({side, z, taken || turned});
        if (moneyShown) {
            const glm::vec3 at = car.money->transform().position();
            // The index refers to the door pushed just above, so the door has to be added first.
            // Describe uses it to look the door up.
            road.pickups.push_back({side, at.z, at.x, static_cast<int>(road.doors.size()) - 1});
        }
    }
    // Every springboard counts: a scooter crossing one far behind the rider locks its side too.
    road.springboards = level_->springboards;
    // A riding scooter covers half the lowest speed; one that covers less than a fifth of that is held.
    const float stillStep = road.settings.minSpeed * 0.1f * road.settings.frame;
    // With a lowest speed of 10 and a frame of 1/60 s, the threshold is about 0.017 m per frame,
    // against roughly 0.083 m for a scooter that is riding.
    for (Scooter& scooter : level_->scooters) {
        ScooterView* view = scooter.view.Get();
        if (view == nullptr || (view->Entity.IsAlive() && view->Entity.Has<IsCrushedComponent>())) {
            continue;
        }
        const glm::vec3 at = view->transform().position();
        const glm::vec2 now{at.x, at.z};
        // Compares with the position from the previous read, so `last` may be updated only
        // afterwards. A pause or the rider's finish would make moving scooters look held, so
        // neither counts. The flag is kept on the scooter because DescribeCrash still needs it
        // when Read no longer runs.
        scooter.standing = !rider.finished && glm::distance(now, scooter.last) < stillStep && !paused;
        scooter.last = now;
        autoplay::RoadSnapshot::Scooter seen;
        seen.x = at.x;
        seen.z = at.z;
        seen.yaw = Yaw(view->transform());
        seen.standing = scooter.standing;
        seen.firstZebraAhead = scooter.firstZebraAhead;
        road.scooters.push_back(std::move(seen));
    }
    return road;
}

void AutoPlayer::Ride(PlayerView& player, TouchpadViewController& touchpad) {
    autoplay::RoadSnapshot road = Read(player);
    const auto& rider = road.rider;
    // Applied to the snapshot before either planner is called, so that both work from the same
    // scooter data.
    autoplay::SpeedPlanner::ApplyScooterPaths(road);
    const auto side = autoplay::SidePlanner::Plan(road);
    if (side.swipe) {
        // The side and the countdown are stored along with the swipe, because the next Read needs
        // them until the side change shows on the entity.
        touchpad.OnSwipe(SwipeData{.Direction = side.right});
        swipeSide_ = side.right ? 1 : -1;
        swipePending_ = kSwipeFrames;
    }
    float target = road.settings.maxSpeed;
    if (!side.safe) {
        // No side passes the door ahead: come to it as slowly as possible.
        target = road.settings.minSpeed;
        // One line per unsafe stretch: the flag is cleared by the next safe frame, so a problem
        // lasting many frames does not flood the log.
        if (!unsafeLogged_) {
            unsafeLogged_ = true;
            engine::core::Log().info(
                "[AutoPlayer] No side passes the doors {:.0f} m ahead (rider z {:.1f}, {}); {}",
                side.crashAhead, rider.z, SideName(rider.x), Describe(road));
        }
    } else {
        unsafeLogged_ = false;
        // Top speed pays at the ramp (the gates pay by it) and passes crossings quickest; the speed plan
        // leaves it only to miss a scooter.
        target = autoplay::SpeedPlanner::Plan(road, road.settings.maxSpeed).target;
    }

    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    // Input goes out as short taps: a press is released on the next ridden frame whatever the
    // speed, and a new one starts only when the rider is more than 1 below the target. With a
    // target of 20, a speed of 18 gets a tap and 19.5 gets none. Above the target nothing is
    // pressed.
    if (pressed_) {
        touchpad.OnPointerUp(data);
        pressed_ = false;
    } else if (rider.speed < target - 1.0f) {
        touchpad.OnPointerDown(data);
        pressed_ = true;
    }
}

// Runs once per level although Frame calls it on every crushed frame. It blames the crushed
// scooter nearest in z, and looks at doors only if there is none.
void AutoPlayer::DescribeCrash(PlayerView& player) {
    if (crashDescribed_) {
        return;
    }
    crashDescribed_ = true;
    const glm::vec3 at = player.bicycle->position();
    // The side comes from the local x, as in Read, while distances along the road use the world z.
    const float x = player.bicycle->localPosition().x;
    const engine::ecs::Entity entity = player.Entity;
    const float speed = entity.Has<PlayerComponent>() ? entity.Get<PlayerComponent>().speed : 0.0f;
    std::string cause;
    float nearest = 1e9f;
    for (const Scooter& scooter : level_->scooters) {
        ScooterView* view = scooter.view.Get();
        if (view == nullptr || !view->Entity.IsAlive() || !view->Entity.Has<IsCrushedComponent>()) {
            continue;
        }
        const glm::vec3 s = view->transform().position();
        if (std::abs(s.z - at.z) < nearest) {
            nearest = std::abs(s.z - at.z);
            // Two scooters crossing toward each other can hold each other in the road's middle, where the
            // rider's body always rides: no side or speed passes them.
            cause = fmt::format("scooter {}at x {:.1f}, z {:.1f}",
                                scooter.standing ? "standing blocked " : "", s.x, s.z);
        }
    }
    // No scooter matched, so `nearest` still holds its huge starting value and the first turned
    // door is accepted.
    if (cause.empty()) {
        for (const Car& car : level_->cars) {
            CarView* view = car.view.Get();
            if (view == nullptr || view->door == nullptr) {
                continue;
            }
            const float z = view->door->position().z;
            const bool turned =
                std::abs(DeltaDegrees(view->door->eulerAngles().y, car.closedYaw)) > kDoorMoved;
            // A door on the rider's side is the one it met, before any nearer one across the road.
            const float distance =
                std::abs(z - at.z) + ((view->side ? 1.0f : -1.0f) * x > 0.0f ? 0.0f : 10.0f);
            // The 10 m penalty for the far side means that a door 4 m away on the rider's side (4)
            // beats one 1 m away across the road (11). At x = 0 both sides carry it, so plain
            // distance decides.
            if (turned && distance < nearest) {
                nearest = distance;
                cause =
                    fmt::format("door of the car on the {} at z {:.1f}", view->side ? "right" : "left", z);
            }
        }
    }
    if (cause.empty()) {
        cause = "nothing seen";
    }
    // Kept until the next Gather, so that PressButtons can add it to the line for the failed
    // level.
    crashCause_ = fmt::format("{}; rider on the {} at x {:.2f}, z {:.1f}, speed {:.1f}", cause, SideName(x),
                              x, at.z, speed);
    engine::core::Log().info("[AutoPlayer] Crashed: {}", crashCause_);
}

}  // namespace doorzone
