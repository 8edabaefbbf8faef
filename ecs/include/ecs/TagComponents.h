#pragma once

// Tags carry no fields: presence is the meaning. Being empty, filters only test them for presence.
namespace doorzone {

struct CameraComponent {};
struct CarComponent {};
struct ChunkComponent {};
// The interactable entity of an x gate.
struct FinishComponent {};
struct InteractableComponent {};
// Drives IsAvailableSetViewSystem through its add and remove markers.
struct IsAvailableComponent {};
// The player or a scooter has been knocked over.
struct IsCrushedComponent {};
// Request to destroy the entity.
struct IsDestroyedComponent {};
// The player's change of side is in progress.
struct IsMovingSideComponent {};
// The player may not change side for now.
struct NotChangeSideComponent {};
// The player has passed the ramp and is in the finish run.
struct OnFinishComponent {};
struct RampComponent {};
struct ScooterComponent {};
struct ScooterFinishComponent {};
struct SpringboardComponent {};
// The player no longer moves forward or sideways.
struct StopComponent {};
struct GameOverComponent {};

}  // namespace doorzone
