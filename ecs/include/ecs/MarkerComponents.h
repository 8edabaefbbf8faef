#pragma once

// Markers announcing that a component T was added to or removed from an entity. They are not one-frame:
// a marker stays until the reactive system whose trigger it is removes it.
namespace doorzone {

struct IEventAddComponent {};
struct IEventRemoveComponent {};

template <class T>
struct EventAddComponent : IEventAddComponent {};

template <class T>
struct EventRemoveComponent : IEventRemoveComponent {};

// For animation states that started or ended.
template <class T>
struct StateMachineCallbackStart {};
template <class T>
struct StateMachineCallbackEnd {};

}  // namespace doorzone
