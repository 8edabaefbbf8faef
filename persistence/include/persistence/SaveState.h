#pragma once

#include <persistence/JsonRecord.h>

#include <ecs/Timer.h>
#include <rimoutils/Uid.h>

#include <engine/ecs/Entity.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace doorzone {

// The snapshot of one entity. Absent members are not the same as zero values.
struct SaveState {
    // Never set or applied by the snapshot operations, so it never reaches a file.
    bool IsCamera = false;
    // Template name of the scene object; absent when the entity names none.
    std::optional<std::string> Prefab;
    std::optional<doorzone::Timer> Timer;
    std::optional<glm::quat> Rotation;
    std::optional<RimoUtils::Uid> Uid;
    std::optional<glm::vec3> Position;

    // Fills this (fresh) record from the entity's timer, position, template name, rotation and uid. The
    // player and the scooters, released from their position and rotation components when the ride starts,
    // are written where their scene objects stand, so a level saved mid-ride restores as it was.
    void WriteState(engine::ecs::Entity entity);
    // Applies the record to a new empty entity: timer, position, rotation, uid, then the template name with
    // EventAddComponent<PrefabComponent>, which makes spawning create the scene object.
    void ReadState(engine::ecs::Entity entity) const;

    friend bool operator==(const SaveState&, const SaveState&) = default;
};

template <>
struct JsonRecord<doorzone::Timer> {
    static constexpr auto Members() {
        return std::make_tuple(JsonMember("Hours", &Timer::Hours), JsonMember("Minutes", &Timer::Minutes),
                               JsonMember("Seconds", &Timer::Seconds));
    }
};

template <>
struct JsonRecord<SaveState> {
    static constexpr auto Members() {
        return std::make_tuple(
            JsonMember("Prefab", &SaveState::Prefab), JsonMember("IsCamera", &SaveState::IsCamera),
            JsonMember("Timer", &SaveState::Timer), JsonMember("Rotation", &SaveState::Rotation),
            JsonMember("Uid", &SaveState::Uid), JsonMember("Position", &SaveState::Position));
    }
};

}  // namespace doorzone
