#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include <cstddef>

namespace doorzone {

// Builds the parts of a car that linking picks, and only those: a long level spawns thousands of cars, each
// showing one of several variants and mostly no pick-up.
class ICarParts {
  public:
    virtual ~ICarParts() = default;

    virtual std::size_t VariantCount() const = 0;
    // Builds variant `index` under `variants`, switched off, with its doors as children 0 and 1.
    virtual engine::core::GameObject& BuildVariant(engine::core::Transform& variants,
                                                   std::size_t index) const = 0;
    // Builds the money pick-up (a MoneyView, injected like any instantiated template) under `car`.
    virtual engine::core::GameObject& BuildPickUp(engine::core::Transform& car) const = 0;
};

}  // namespace doorzone
