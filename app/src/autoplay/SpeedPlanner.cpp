#include <app/autoplay/SpeedPlanner.h>

#include <engine/core/SameBits.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doorzone::autoplay {
namespace {

// A scooter's turn at a crossing or at the finish lasts this long; it begins when its body (radius 0.35)
// touches the trigger, 1.5 either side of the crossing's centre (0.5 for the finish), a frame later.
constexpr float kTurnSeconds = 0.6f;
constexpr float kZebraHalfDepth = 1.5f;
constexpr float kFinishHalfDepth = 0.5f;
constexpr float kRoadEdge = 6.3f;
// Plans step their target by this much.
constexpr float kTargetStep = 2.0f;
// Gaps above this count the same: it is far enough.
constexpr float kEnoughGap = 6.0f;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// How far a scooter that is not riding along can get toward `sign` z over a path: one that has turned holds
// its heading; one caught mid-turn may go either way.
float Reach(const RoadSnapshot::Scooter& scooter, float travel, float sign) {
    const float yaw = std::abs(scooter.yaw);
    const bool midTurn = std::abs(yaw - 90.0f) > 1.0f && yaw < 90.0f;
    if (scooter.standing) {
        return 1.0f;
    }
    if (midTurn) {
        return travel;
    }
    return std::max(0.0f, sign * std::cos(Radians(scooter.yaw))) * (travel - 1.0f) + 1.0f;
}

// A scooter's predicted path over the horizon, made once per snapshot.
const std::vector<glm::vec2>& PathOf(const RoadSnapshot& road, std::size_t index) {
    auto& paths = road.scooterPaths;
    if (paths.size() != road.scooters.size()) {
        paths.assign(road.scooters.size(), {});
    }
    if (paths[index].empty()) {
        paths[index] = SpeedPlanner::PredictScooter(
            road, road.scooters[index], static_cast<int>(SpeedPlanner::kHorizon / road.settings.frame));
    }
    return paths[index];
}

}  // namespace

std::vector<glm::vec2> SpeedPlanner::PredictScooter(const RoadSnapshot& road,
                                                    const RoadSnapshot::Scooter& scooter, int frames) {
    const float dt = road.settings.frame;
    const float speed = road.settings.minSpeed * 0.5f;
    const engine::tween::Ease ease = road.settings.ease;
    glm::vec2 at{scooter.x, scooter.z};
    if (scooter.standing) {
        return std::vector<glm::vec2>(static_cast<std::size_t>(frames), at);
    }
    float yaw = scooter.yaw;
    // The turn in progress: start heading, change, and time into it.
    float turnFrom = 0.0f;
    float turnBy = 0.0f;
    float turnTime = kTurnSeconds;
    bool turned = std::abs(yaw) > 1.0f;
    if (turned && std::abs(std::abs(yaw) - 90.0f) > 1.0f && std::abs(yaw) < 90.0f) {
        // Caught mid-turn away from +z: finish it from where the eased heading stands.
        const float goal = yaw > 0.0f ? 90.0f : -90.0f;
        const float eased = std::abs(yaw) / 90.0f;
        float lo = 0.0f;
        float hi = 1.0f;
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (lo + hi);
            (engine::tween::Evaluate(ease, mid) < eased ? lo : hi) = mid;
        }
        turnFrom = 0.0f;
        turnBy = goal;
        turnTime = 0.5f * (lo + hi) * kTurnSeconds;
    }
    // Zebras are sorted along the road: the first one not yet passed that it will turn at.
    std::size_t next = 0;
    while (next < road.zebras.size() &&
           (road.zebras[next] + kZebraHalfDepth < at.y || next < scooter.firstZebraAhead)) {
        ++next;
    }
    bool finishTurned = false;
    glm::vec2 direction{0.0f};
    float directionYaw = 0.0f;
    bool hasDirection = false;
    std::vector<glm::vec2> path;
    path.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        if (turnTime < kTurnSeconds) {
            turnTime += dt;
            yaw = turnFrom + turnBy * engine::tween::Evaluate(ease, std::min(1.0f, turnTime / kTurnSeconds));
        } else if (turned && std::abs(at.x) > kRoadEdge + 2.0f) {
            // Off the road and riding on: nothing more to meet.
            path.resize(static_cast<std::size_t>(frames), glm::vec2(at.x > 0.0f ? 1e3f : -1e3f, at.y));
            return path;
        } else if (!turned && std::abs(at.x) < kRoadEdge + kBodyRadius) {
            if (next < road.zebras.size() && at.y >= road.zebras[next] - kZebraHalfDepth - kBodyRadius) {
                turned = true;
                turnFrom = yaw;
                turnBy = at.x > 0.0f ? -90.0f : 90.0f;
                turnTime = -dt;
            }
            if (!turned && !finishTurned && at.y >= road.scooterFinishZ - kFinishHalfDepth - kBodyRadius) {
                finishTurned = true;
                turned = true;
                turnFrom = yaw;
                turnBy = at.x > 0.0f ? 90.0f : -90.0f;
                turnTime = -dt;
            }
        }
        // Most of a path is straight: the heading's direction is worked out again only when it turns.
        if (!hasDirection || !engine::core::SameBits(yaw, directionYaw)) {
            const float heading = Radians(yaw);
            direction = glm::vec2(std::sin(heading), std::cos(heading));
            directionYaw = yaw;
            hasDirection = true;
        }
        at += direction * speed * dt;
        path.push_back(at);
    }
    return path;
}

void SpeedPlanner::ApplyScooterPaths(RoadSnapshot& road) {
    // The lock is reckoned to begin this much earlier, since the rider's speed may change meanwhile.
    constexpr float kLockLead = 0.15f;
    const float reach = road.settings.minSpeed * 0.5f * kHorizon + kZebraHalfDepth + kBodyRadius;
    // A path moves its scooter along the road by at most this much (a metre spare for rounding); one riding
    // along only goes forward, its turns ending across the road.
    const int frames = static_cast<int>(kHorizon / road.settings.frame);
    const float travel =
        road.settings.minSpeed * 0.5f * road.settings.frame * static_cast<float>(frames) + 1.0f;
    const auto boardsFrom = [&road](float z) {
        return std::lower_bound(
            road.springboards.begin(), road.springboards.end(), z,
            [](const RoadSnapshot::Springboard& board, float at) { return board.z < at; });
    };
    for (std::size_t i = 0; i < road.scooters.size(); ++i) {
        const auto& scooter = road.scooters[i];
        // Only a scooter on its way across the road, or one that reaches a crossing in time, touches
        // anything in the lanes (wherever it is: a springboard it touches locks the rider anyway).
        const bool away = (std::abs(scooter.x) > 2.5f && scooter.x * std::sin(Radians(scooter.yaw)) > 0.0f) ||
                          (scooter.standing && std::abs(scooter.x) > 2.5f);
        const bool along = std::abs(scooter.yaw) <= 1.0f;
        // The zebras are sorted: the first one ahead is the nearest ahead.
        const auto ahead = std::upper_bound(road.zebras.begin(), road.zebras.end(), scooter.z);
        const bool nearCrossing = ahead != road.zebras.end() && *ahead - scooter.z < reach;
        if (away || (along && !nearCrossing)) {
            continue;
        }
        // With nothing it could touch within its travel, its path is not needed (a level has a thousand
        // scooters, most of them far from any pick-up or springboard).
        const float lowest = scooter.z - kBoardTouchZ - (along ? 1.0f : Reach(scooter, travel, -1.0f));
        const float highest = scooter.z + kBoardTouchZ + (along ? travel : Reach(scooter, travel, 1.0f));
        const auto firstBoard = boardsFrom(lowest);
        if ((firstBoard == road.springboards.end() || firstBoard->z > highest) &&
            std::none_of(road.pickups.begin(), road.pickups.end(), [&](const RoadSnapshot::Pickup& pickup) {
                return pickup.z >= lowest && pickup.z <= highest;
            })) {
            continue;
        }
        const auto& points = PathOf(road, i);
        // Only what lies along the stretch of road the scooter covers can be touched.
        float from = points.front().y;
        float to = from;
        for (const glm::vec2& p : points) {
            from = std::min(from, p.y);
            to = std::max(to, p.y);
        }
        from -= kBoardTouchZ;
        to += kBoardTouchZ;
        std::erase_if(road.pickups, [&](const RoadSnapshot::Pickup& pickup) {
            if (pickup.z < from || pickup.z > to) {
                return false;
            }
            const bool hit = std::any_of(points.begin(), points.end(), [&](const glm::vec2& p) {
                return std::abs(p.x - pickup.x) < kPickupTouch && std::abs(p.y - pickup.z) < kPickupTouch;
            });
            if (hit) {
                road.doors[static_cast<std::size_t>(pickup.door)].open = true;
            }
            return hit;
        });
        for (auto it = boardsFrom(from); it != road.springboards.end() && it->z <= to; ++it) {
            const auto& board = *it;
            const float x = static_cast<float>(board.side) * kBoardX;
            for (std::size_t f = 0; f < points.size(); ++f) {
                const glm::vec2& p = points[f];
                if (std::abs(p.x - x) < kBoardTouchX && std::abs(p.y - board.z) < kBoardTouchZ) {
                    const float seconds =
                        std::max(0.0f, static_cast<float>(f) * road.settings.frame - kLockLead);
                    road.locksAt.push_back(road.rider.z + road.rider.speed * seconds);
                    break;
                }
            }
        }
    }
}

std::vector<float> SpeedPlanner::PredictRider(const RoadSnapshot& road, float target, int frames) {
    const auto& s = road.settings;
    float speed = road.rider.speed;
    float z = road.rider.z;
    bool press = false;
    std::vector<float> path;
    path.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        if (!press) {
            speed -= s.speedSub * s.frame;
        }
        speed = std::clamp(speed, s.minSpeed, s.maxSpeed);
        z += speed * s.frame;
        if (press) {
            speed += s.speedAdd;
        }
        path.push_back(z);
        press = !press && speed < target - 1.0f;
    }
    return path;
}

SpeedPlanner::Decision SpeedPlanner::Plan(const RoadSnapshot& road, float preferred) {
    const auto& s = road.settings;
    const int frames = static_cast<int>(kHorizon / s.frame);
    const float reach = road.rider.z + s.maxSpeed * kHorizon + 5.0f;

    struct Path {
        int scooter;
        const std::vector<glm::vec2>* points;
    };
    std::vector<Path> threats;
    for (std::size_t i = 0; i < road.scooters.size(); ++i) {
        const auto& scooter = road.scooters[i];
        if (scooter.z < road.rider.z - 3.0f || scooter.z > reach) {
            continue;
        }
        const auto& points = PathOf(road, i);
        const bool crosses = std::any_of(points.begin(), points.end(),
                                         [](const glm::vec2& p) { return std::abs(p.x) < kBandX; });
        if (crosses) {
            threats.push_back({static_cast<int>(i), &points});
        }
    }

    Decision best;
    best.target = preferred;
    best.safe = false;
    best.clearance = -1.0f;
    float bestDistance = 1e9f;
    for (float target = s.minSpeed; target <= s.maxSpeed + 0.01f; target += kTargetStep) {
        const std::vector<float> rider = PredictRider(road, target, frames);
        float gap = kEnoughGap;
        int closest = -1;
        for (const Path& threat : threats) {
            float previous = 0.0f;
            bool inBand = false;
            for (int f = 0; f < frames; ++f) {
                const glm::vec2& p = (*threat.points)[static_cast<std::size_t>(f)];
                const float dz = p.y - rider[static_cast<std::size_t>(f)];
                const bool band = std::abs(p.x) < kBandX;
                float here = band ? std::abs(dz) : kEnoughGap;
                // Passed it between two frames.
                if (band && inBand && (dz > 0.0f) != (previous > 0.0f)) {
                    here = 0.0f;
                }
                if (here < gap) {
                    gap = here;
                    closest = threat.scooter;
                }
                previous = dz;
                inBand = band;
            }
        }
        const bool safe = gap >= kSafeGap;
        const float distance = std::abs(target - preferred);
        const bool better = safe ? (!best.safe || distance < bestDistance - 1e-3f ||
                                    (std::abs(distance - bestDistance) < 1e-3f && gap > best.clearance))
                                 : (!best.safe && gap > best.clearance);
        if (better) {
            best.target = target;
            best.safe = safe;
            best.clearance = gap;
            best.scooter = closest;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace doorzone::autoplay
