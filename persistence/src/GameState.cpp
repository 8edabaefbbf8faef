/*
 * Decides whether a loaded snapshot can be played and, if not, says why in words fit for the log.
 * The checks run from cheap to detailed: record count, then each record's numbers and template,
 * then the totals for the level. The first failure ends the check, and an empty string means
 * playable. GameStateService keeps a refused snapshot aside and starts from the null state.
 */
#include <persistence/GameState.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace doorzone {

namespace {

// The templates a snapshot may name.
constexpr std::array<std::string_view, 8> kTemplates{"Player",     "Chunk",       "Car",     "Ramp",
                                                     "FinishLine", "Springboard", "Scooter", "ScooterFinish"};

bool InRange(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) {
        // The finite test is needed besides the limit: NaN compares false with everything, so it
        // would slip past the range check alone.
        if (!std::isfinite(v[i]) || std::abs(v[i]) > GameStateLimits::kMaxCoordinate) {
            return false;
        }
    }
    return true;
}

// A turn: finite and of unit length, as far as seven written digits keep it.
bool IsTurn(const glm::quat& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // An all-zero quaternion has length 0 and is refused, while (0, 0, 0, 1) has length 1 and
    // passes. Lengths must lie within 0.001 of 1.
    return std::isfinite(length) && std::abs(length - 1.0f) < 1e-3f;
}

}  // namespace

std::string UnplayableReason(const GameState& state) {
    const auto& records = state.SaveState;
    // An empty snapshot counts as playable, so the totals below apply only once there are records.
    if (records.empty()) {
        return {};
    }
    if (records.size() > GameStateLimits::kMaxRecords) {
        return "not a playable level: " + std::to_string(records.size()) +
               " entities, more than any level has";
    }
    std::size_t players = 0, chunks = 0, ramps = 0, finishLines = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SaveState& record = records[i];
        const std::string where = "entity " + std::to_string(i + 1);
        if (record.Position && !InRange(*record.Position)) {
            return "not a playable level: " + where +
                   " stands at a position that is not a finite place on the road";
        }
        if (record.Rotation && !IsTurn(*record.Rotation)) {
            return "not a playable level: " + where + " has a rotation that is not a turn";
        }
        // A record without a template still had its position and rotation checked above, but adds
        // nothing to the totals.
        if (!record.Prefab) {
            continue;
        }
        const std::string& name = *record.Prefab;
        if (std::find(kTemplates.begin(), kTemplates.end(), name) == kTemplates.end()) {
            return "not a playable level: " + where + " names no known template ('" + name + "')";
        }
        if (!record.Position) {
            return "not a playable level: " + where + " ('" + name + "') has no position";
        }
        // Each comparison adds 0 or 1; templates not counted here, such as "Car", are optional.
        players += name == "Player";
        chunks += name == "Chunk";
        ramps += name == "Ramp";
        finishLines += name == "FinishLine";
    }
    if (players != 1) {
        return "not a playable level: " + std::to_string(players) + " players";
    }
    if (chunks == 0 || ramps == 0 || finishLines == 0) {
        return "not a playable level: no road chunk, ramp or finish line";
    }
    return {};
}

}  // namespace doorzone
