#include <app/autoplay/SidePlanner.h>

#include <ecs/game/systems/MoveSideSystem.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace doorzone::autoplay {
namespace {

// A springboard's tilt (and so its lock) lasts 5 / speed + 2 * (50 / speed) / 6 seconds: this much road.
constexpr float kLockRoad = 5.0f + 100.0f / 6.0f;
// A swipe sent now moves the bicycle from about two frames later.
constexpr float kSwipeDelayFrames = 2.0f;
constexpr float kCrash = 1000.0f;
// A swipe costs a little more the later it comes, so a needed one is made at the first chance.
constexpr float kSwipeCost = 1.0f;
constexpr float kSwipeLateCost = 0.01f;
constexpr float kPickupReward = 2.0f;
constexpr std::size_t kMaxPickups = 30;

class Search {
  public:
    explicit Search(const RoadSnapshot& road) : road_(road) {
        const float z0 = road.rider.z;
        const float end = std::min(SidePlanner::kHorizon, road.rampZ - z0);
        steps_ = std::max(1, static_cast<int>(end / SidePlanner::kStep));
        const float speed = std::max(road.rider.speed, road.settings.minSpeed);
        switchRoad_ = MoveSideSystem::SideChangeDuration(speed) * speed;
        delaySteps_ =
            static_cast<int>(std::ceil(speed * road.settings.frame * kSwipeDelayFrames / SidePlanner::kStep));
        moveSteps_ = delaySteps_ + static_cast<int>(std::ceil(switchRoad_ / SidePlanner::kStep));
        lockSteps_ = static_cast<int>(std::ceil(kLockRoad / SidePlanner::kStep));
        doors_.resize(static_cast<std::size_t>(steps_));
        pickups_.resize(static_cast<std::size_t>(steps_));
        boards_.resize(static_cast<std::size_t>(steps_));
        alive_.assign(static_cast<std::size_t>(steps_), 0);
        doorBits_.assign(road.doors.size(), 0);

        std::size_t bits = 0;
        for (std::size_t i = 0; i < road.pickups.size() && bits < kMaxPickups; ++i) {
            const auto& pickup = road.pickups[i];
            if (pickup.z + SidePlanner::kPickupReach < z0 ||
                pickup.z - SidePlanner::kPickupReach > z0 + end || pickup.door < 0) {
                continue;
            }
            const std::uint64_t bit = std::uint64_t{1} << bits++;
            doorBits_[static_cast<std::size_t>(pickup.door)] |= bit;
            Mark(pickups_, static_cast<int>(i), pickup.z - SidePlanner::kPickupReach,
                 pickup.z + SidePlanner::kPickupReach);
        }
        for (std::size_t i = 0; i < road.doors.size(); ++i) {
            const auto& door = road.doors[i];
            if (!door.open && doorBits_[i] == 0) {
                continue;
            }
            Mark(doors_, static_cast<int>(i), door.z - SidePlanner::kDoorBefore,
                 door.z + SidePlanner::kDoorAfter);
            blocking_ = blocking_ || (door.z + SidePlanner::kDoorAfter > z0 &&
                                      door.z - SidePlanner::kDoorBefore < z0 + end);
            // A pick-up's bit matters until its door is passed.
            for (int k = 0; k < steps_; ++k) {
                if (ZAt(k) <= door.z + SidePlanner::kDoorAfter) {
                    alive_[static_cast<std::size_t>(k)] |= doorBits_[i];
                }
            }
        }
        // A lock something else starts may come a little early or late: it is taken as longer.
        frameRoad_ = std::max(speed * road.settings.frame, 1e-3f);
        lockedFrom_.assign(static_cast<std::size_t>(steps_), false);
        externalLockSteps_ = lockSteps_ + static_cast<int>(std::ceil(0.3f * speed / SidePlanner::kStep));
        for (const float z : road.locksAt) {
            const int k = static_cast<int>(std::floor((z - z0) / SidePlanner::kStep));
            if (k >= 0 && k < steps_) {
                lockedFrom_[static_cast<std::size_t>(k)] = true;
            }
        }
        for (std::size_t i = 0; i < road.springboards.size(); ++i) {
            const auto& board = road.springboards[i];
            Mark(boards_, static_cast<int>(i), board.z - SidePlanner::kBoardReach,
                 board.z + SidePlanner::kBoardReach);
        }
    }

    SidePlanner::Decision Run() {
        // Without a door that is or may come open ahead, staying is as good as anything.
        if (!blocking_) {
            return {};
        }
        const auto& rider = road_.rider;
        int move = 0;
        if (rider.moving) {
            move = delaySteps_ +
                   static_cast<int>(std::lround(rider.moveDone * switchRoad_ / SidePlanner::kStep));
            if (move >= moveSteps_) {
                move = 0;
            }
        }
        const int lock = static_cast<int>(std::ceil(rider.lockLeft / SidePlanner::kStep));
        const State start{0, rider.side, move, lock, 0, rider.moving && rider.moveDone > 0.0f};
        SidePlanner::Decision decision;
        const float stay = Step(start);
        float best = stay;
        if (move == 0 && lock == 0 && !rider.finished) {
            const float swipe = Step(State{0, -rider.side, 1, 0, 0}) + kSwipeCost;
            if (swipe < stay - 1e-4f) {
                decision.swipe = true;
                decision.right = rider.side < 0;
                best = swipe;
            }
        }
        if (best >= kCrash * 0.5f) {
            decision.safe = false;
            decision.crashAhead =
                static_cast<float>(steps_) * SidePlanner::kStep - (best - kCrash) * SidePlanner::kStep;
        }
        return decision;
    }

  private:
    struct State {
        int k;
        int side;
        // Steps since the swipe of the side change in progress; 0 when settled.
        int move;
        int lock;
        std::uint64_t taken;
        // The side change in progress was seen running, so its course is known.
        bool exact = false;
    };

    // A swipe can only come with a frame: true when a frame begins within step k.
    bool FrameStarts(int k) const {
        const float step = SidePlanner::kStep;
        return std::floor(static_cast<float>(k) * step / frameRoad_) !=
               std::floor(static_cast<float>(k - 1) * step / frameRoad_);
    }

    float ZAt(int k) const { return road_.rider.z + static_cast<float>(k) * SidePlanner::kStep; }

    void Mark(std::vector<std::vector<int>>& lists, int index, float from, float to) {
        for (int k = 0; k < steps_; ++k) {
            const float z = ZAt(k);
            if (z >= from && z <= to) {
                lists[static_cast<std::size_t>(k)].push_back(index);
            }
        }
    }

    // How far toward `toward` the bicycle reaches at this point of a side change: the swipe's delay is
    // not known to the frame, so this is the farther of the earlier and the later course, or with
    // `surely` the nearer one (a change already seen running is exact).
    float Reach(const State& s, int toward, bool surely = false) const {
        const float lane = road_.settings.laneX;
        const float t = static_cast<float>(toward);
        if (s.move == 0) {
            return t * static_cast<float>(s.side) * lane;
        }
        auto at = [&](int delay) {
            const float road = static_cast<float>(std::max(0, s.move - delay)) * SidePlanner::kStep;
            return t * SidePlanner::SideChangeX(road_, s.side, std::min(1.0f, road / switchRoad_));
        };
        if (s.exact) {
            return at(delaySteps_);
        }
        return surely ? std::min(at(0), at(delaySteps_)) : std::max(at(0), at(delaySteps_));
    }

    // Cost of the best way from `s` to the end of the horizon (crashes cost most, the earliest worst).
    float Step(State s) {
        if (s.k >= steps_) {
            return 0.0f;
        }
        s.taken &= alive_[static_cast<std::size_t>(s.k)];
        const std::uint64_t key =
            (static_cast<std::uint64_t>(s.k) << 56) ^ (static_cast<std::uint64_t>(s.side > 0) << 55) ^
            (static_cast<std::uint64_t>(s.move) << 48) ^ (static_cast<std::uint64_t>(s.lock) << 40) ^
            (static_cast<std::uint64_t>(s.exact) << 39) ^ s.taken;
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        const auto k = static_cast<std::size_t>(s.k);
        float cost = 0.0f;
        for (const int index : doors_[k]) {
            const auto& door = road_.doors[static_cast<std::size_t>(index)];
            const bool open = door.open || (s.taken & doorBits_[static_cast<std::size_t>(index)]) != 0;
            if (open && Reach(s, door.side) > SidePlanner::kDoorX) {
                cost = kCrash + static_cast<float>(steps_ - s.k);
                memo_.emplace(key, cost);
                return cost;
            }
        }
        for (const int index : pickups_[k]) {
            const auto& pickup = road_.pickups[static_cast<std::size_t>(index)];
            const std::uint64_t mask = doorBits_[static_cast<std::size_t>(pickup.door)];
            // A pick-up the bicycle may touch opens its door; only one it surely touches counts as money.
            if ((s.taken & mask) == 0 && Reach(s, pickup.side) > SidePlanner::kPickupX) {
                s.taken |= mask;
                if (Reach(s, pickup.side, true) > SidePlanner::kPickupX) {
                    cost -= kPickupReward;
                }
            }
        }
        int lock = std::max(0, s.lock - 1);
        if (s.lock == 0) {
            for (const int index : boards_[k]) {
                const auto& board = road_.springboards[static_cast<std::size_t>(index)];
                if (Reach(s, board.side) > SidePlanner::kBoardX) {
                    lock = lockSteps_;
                }
            }
        }
        if (lockedFrom_[k]) {
            lock = std::max(lock, externalLockSteps_);
        }
        const int move = s.move == 0 || s.move + 1 >= moveSteps_ ? 0 : s.move + 1;
        float best = Step(State{s.k + 1, s.side, move, lock, s.taken, s.exact && move != 0});
        if (move == 0 && lock == 0 && s.move == 0 && FrameStarts(s.k + 1)) {
            best = std::min(best, Step(State{s.k + 1, -s.side, 1, 0, s.taken}) + kSwipeCost +
                                      kSwipeLateCost * static_cast<float>(s.k + 1));
        }
        cost += best;
        memo_.emplace(key, cost);
        return cost;
    }

    const RoadSnapshot& road_;
    int steps_ = 0;
    float switchRoad_ = 5.0f;
    int delaySteps_ = 0;
    int moveSteps_ = 0;
    int lockSteps_ = 0;
    int externalLockSteps_ = 0;
    float frameRoad_ = 1.0f;
    bool blocking_ = false;
    std::vector<bool> lockedFrom_;
    std::vector<std::vector<int>> doors_;
    std::vector<std::vector<int>> pickups_;
    std::vector<std::vector<int>> boards_;
    std::vector<std::uint64_t> alive_;
    std::vector<std::uint64_t> doorBits_;
    std::unordered_map<std::uint64_t, float> memo_;
};

}  // namespace

SidePlanner::Decision SidePlanner::Plan(const RoadSnapshot& road) {
    return Search(road).Run();
}

float SidePlanner::SideChangeX(const RoadSnapshot& road, int side, float done) {
    const float to = static_cast<float>(side) * road.settings.laneX;
    return -to + 2.0f * to * engine::tween::Evaluate(road.settings.ease, std::clamp(done, 0.0f, 1.0f));
}

float SidePlanner::SideChangeDone(const RoadSnapshot& road, int side, float x) {
    const float to = static_cast<float>(side) * road.settings.laneX;
    const float eased = std::clamp((x + to) / (2.0f * to), 0.0f, 1.0f);
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (engine::tween::Evaluate(road.settings.ease, mid) < eased ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

}  // namespace doorzone::autoplay
