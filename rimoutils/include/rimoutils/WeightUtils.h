#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>

#include <rimoutils/IRandomProvider.h>
#include <rimoutils/IWeight.h>

namespace RimoUtils {

namespace detail {

// Weight of an element held by value, pointer or smart pointer.
template <class T>
float WeightOf(const T& element) {
    if constexpr (requires { element.Weight(); }) {
        return element.Weight();
    } else {
        return element->Weight();
    }
}

}  // namespace detail

struct WeightUtils {
    // Sum of Weight over the elements, in order.
    template <class T>
    static float CalcWeightSum(std::span<const T> weights) {
        float sum = 0.0f;
        for (const T& element : weights) {
            sum += detail::WeightOf(element);
        }
        return sum;
    }
    template <class Container>
    static float CalcWeightSum(const Container& weights) {
        return CalcWeightSum(std::span<const typename Container::value_type>(weights));
    }

    // Draws r in the float range [0, sum) of the provider and returns the first element whose running
    // weight sum exceeds r. Elements of weight zero are never chosen. Throws std::runtime_error
    // "[ObjectService] Can't choose object" when nothing qualifies (empty, all zero, or r equal to the sum).
    template <class T>
    static const T& GetByWeight(std::span<const T> weights, IRandomProvider& randomProvider) {
        const float r = randomProvider.Range(0.0f, CalcWeightSum(weights));
        float running = 0.0f;
        for (const T& element : weights) {
            running += detail::WeightOf(element);
            if (r < running) {
                return element;
            }
        }
        throw std::runtime_error("[ObjectService] Can't choose object");
    }
    template <class Container>
    static const typename Container::value_type& GetByWeight(const Container& weights,
                                                             IRandomProvider& randomProvider) {
        return GetByWeight(std::span<const typename Container::value_type>(weights), randomProvider);
    }
};

}  // namespace RimoUtils
