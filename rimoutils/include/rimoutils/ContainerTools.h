#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <engine/core/Random.h>

// Small stateless helpers over lists (std::vector), arrays (std::array, std::span, C arrays) and
// dictionaries (std::map, std::unordered_map). Where a rule speaks of a null container, pass a pointer:
// every read-only helper takes the container either by reference or by (possibly null) pointer.
namespace RimoUtils {

namespace detail {

template <class S>
struct SourceOf {
    using type = S;
};
template <class S>
struct SourceOf<S*> {
    using type = S;
};
// The container behind a reference or pointer argument, without const.
template <class S>
using ContainerOf = std::remove_const_t<typename SourceOf<std::remove_cvref_t<S>>::type>;
template <class S>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<ContainerOf<S>&>()))>;

template <class C>
const C* Ptr(const C& container) {
    return &container;
}
template <class C>
const C* Ptr(const C* container) {
    return container;
}
template <class C>
const C* Ptr(C* container) {
    return container;
}

template <class C>
concept Dictionary = requires {
    typename C::key_type;
    typename C::mapped_type;
};

template <class C>
std::size_t SizeOf(const C& container) {
    return static_cast<std::size_t>(std::distance(std::begin(container), std::end(container)));
}

}  // namespace detail

struct ContainerTools {
    // The element at index when the container is not null and 0 <= index < count, else ifNotInRange.
    template <class S, class E = detail::ElementOf<S>>
    requires(!detail::Dictionary<detail::ContainerOf<S>>) static E
        At(const S& source, std::int64_t index, std::type_identity_t<E> ifNotInRange) {
        const auto* container = detail::Ptr(source);
        if (container == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= detail::SizeOf(*container)) {
            return ifNotInRange;
        }
        return *std::next(std::begin(*container), static_cast<std::ptrdiff_t>(index));
    }

    // The value for key when the dictionary is not null and holds it, else ifAbsent.
    template <class S, class D = detail::ContainerOf<S>>
    requires detail::Dictionary<D>
    static typename D::mapped_type At(const S& source, const typename D::key_type& key,
                                      typename D::mapped_type ifAbsent) {
        const auto* dictionary = detail::Ptr(source);
        if (dictionary == nullptr) {
            return ifAbsent;
        }
        const auto found = dictionary->find(key);
        return found == dictionary->end() ? ifAbsent : found->second;
    }

    // An element at an index drawn from the engine's shared generator; ifEmpty when null or empty.
    template <class S, class E = detail::ElementOf<S>>
    static E AtRandom(const S& source, std::type_identity_t<E> ifEmpty) {
        const auto* container = detail::Ptr(source);
        if (container == nullptr) {
            return ifEmpty;
        }
        const std::size_t count = detail::SizeOf(*container);
        if (count == 0) {
            return ifEmpty;
        }
        const int index = engine::core::Random::Range(0, static_cast<int>(count));
        return *std::next(std::begin(*container), index);
    }

    // New list of the elements for which func holds, in order.
    template <class C, class F, class E = detail::ElementOf<C>>
    static std::vector<E> Filter(const C& container, F func) {
        std::vector<E> result;
        for (const auto& element : container) {
            if (func(element)) {
                result.push_back(element);
            }
        }
        return result;
    }

    // New list of func(element) (or func(element, index)), in order.
    template <class C, class F>
    static auto Map(const C& container, F func) {
        using E = detail::ElementOf<C>;
        if constexpr (std::is_invocable_v<F&, const E&, int>) {
            std::vector<std::decay_t<std::invoke_result_t<F&, const E&, int>>> result;
            int index = 0;
            for (const auto& element : container) {
                result.push_back(func(element, index++));
            }
            return result;
        } else {
            std::vector<std::decay_t<std::invoke_result_t<F&, const E&>>> result;
            for (const auto& element : container) {
                result.push_back(func(element));
            }
            return result;
        }
    }

    // The dictionary's values in its enumeration order.
    template <class D>
    requires detail::Dictionary<D>
    static std::vector<typename D::mapped_type> ToList(const D& dictionary) {
        std::vector<typename D::mapped_type> result;
        result.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            result.push_back(value);
        }
        return result;
    }

    // The values whose key/value pair satisfies func, in enumeration order.
    template <class D, class F>
    requires detail::Dictionary<D>
    static std::vector<typename D::mapped_type> FindAll(const D& dictionary, F func) {
        std::vector<typename D::mapped_type> result;
        for (const auto& pair : dictionary) {
            if (func(pair)) {
                result.push_back(pair.second);
            }
        }
        return result;
    }

    // acc = func(acc, element) over every element in order.
    template <class C, class F, class A>
    static A Fold(const C& container, F func, A acc) {
        for (const auto& element : container) {
            acc = func(acc, element);
        }
        return acc;
    }
    // The first element folded with the others; the element type's empty value for an empty container.
    template <class C, class F, class E = detail::ElementOf<C>>
    static E Fold(const C& container, F func) {
        auto it = std::begin(container);
        const auto end = std::end(container);
        if (it == end) {
            return E{};
        }
        E acc = *it;
        for (++it; it != end; ++it) {
            acc = func(acc, *it);
        }
        return acc;
    }

    // acc plus func(element) over every element.
    template <class C, class F>
    static std::int32_t Sum(const C& container, F func, std::int32_t acc = 0) {
        for (const auto& element : container) {
            acc += static_cast<std::int32_t>(func(element));
        }
        return acc;
    }

    // The element with the lowest func value (the later one on ties); ifEmpty when null or empty.
    template <class S, class F, class E = detail::ElementOf<S>>
    static E MinValue(const S& source, F func, std::type_identity_t<E> ifEmpty) {
        return Extreme(source, func, std::move(ifEmpty), std::numeric_limits<float>::max(),
                       [](float value, float best) { return value <= best; });
    }
    // The element with the highest func value (the later one on ties); ifEmpty when null or empty.
    template <class S, class F, class E = detail::ElementOf<S>>
    static E MaxValue(const S& source, F func, std::type_identity_t<E> ifEmpty) {
        return Extreme(source, func, std::move(ifEmpty), -std::numeric_limits<float>::max(),
                       [](float value, float best) { return value >= best; });
    }

    // Number of elements for which func holds.
    template <class C, class F>
    static std::int32_t Count(const C& container, F func) {
        std::int32_t count = 0;
        for (const auto& element : container) {
            if (func(element)) {
                ++count;
            }
        }
        return count;
    }

    // Whether some element satisfies func; stops at the first that does.
    template <class C, class F>
    static bool Any(const C& container, F func) {
        for (const auto& element : container) {
            if (func(element)) {
                return true;
            }
        }
        return false;
    }
    // Whether every element satisfies func (true when empty); stops at the first that does not.
    template <class C, class F>
    static bool All(const C& container, F func) {
        for (const auto& element : container) {
            if (!func(element)) {
                return false;
            }
        }
        return true;
    }

    // Index of the first element satisfying func, else ifAbsent.
    template <class C, class F>
    static std::int32_t IndexOf(const C& container, F func, std::int32_t ifAbsent = -1) {
        std::int32_t index = 0;
        for (const auto& element : container) {
            if (func(element)) {
                return index;
            }
            ++index;
        }
        return ifAbsent;
    }

    // The last element, or ifEmpty.
    template <class C, class E = detail::ElementOf<C>>
    static E Last(const C& list, std::type_identity_t<E> ifEmpty) {
        return list.empty() ? ifEmpty : list.back();
    }

    // True for a null pointer or a container of count 0.
    template <class S>
    static bool IsNullOrEmpty(const S& source) {
        const auto* container = detail::Ptr(source);
        return container == nullptr || detail::SizeOf(*container) == 0;
    }

    // Whether some element equals item.
    template <class C, class T>
    static bool Contains(const C& container, const T& item) {
        for (const auto& element : container) {
            if (element == item) {
                return true;
            }
        }
        return false;
    }

    // The first element satisfying func, else ifAbsent.
    template <class C, class F, class E = detail::ElementOf<C>>
    static E Find(const C& container, F func, std::type_identity_t<E> ifAbsent) {
        for (const auto& element : container) {
            if (func(element)) {
                return element;
            }
        }
        return ifAbsent;
    }

    // Walks from startIndex to endIndex, both included (downwards when endIndex < startIndex), and returns
    // the first element satisfying predicate, else ifAbsent. Throws std::out_of_range for an index walked
    // outside the list.
    template <class C, class F, class E = detail::ElementOf<C>>
    static E FindInRange(const C& list, std::int32_t startIndex, std::int32_t endIndex, F predicate,
                         std::type_identity_t<E> ifAbsent) {
        const std::int32_t step = endIndex >= startIndex ? 1 : -1;
        for (std::int32_t i = startIndex;; i += step) {
            if (i < 0 || static_cast<std::size_t>(i) >= list.size()) {
                throw std::out_of_range(
                    "Index was out of range. Must be non-negative and less than the size of "
                    "the collection.");
            }
            if (predicate(list[static_cast<std::size_t>(i)])) {
                return list[static_cast<std::size_t>(i)];
            }
            if (i == endIndex) {
                return ifAbsent;
            }
        }
    }

    // Removes the first element predicate accepts; false (and nothing removed) when none does.
    template <class L, class F>
    static bool Remove(L& list, F predicate) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (predicate(*it)) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    // Moves the value of fromKey to toKey, overwriting toKey. Throws std::out_of_range when fromKey is
    // absent.
    template <class D>
    requires detail::Dictionary<D>
    static void RenameKey(D& dictionary, const typename D::key_type& fromKey,
                          const typename D::key_type& toKey) {
        const auto found = dictionary.find(fromKey);
        if (found == dictionary.end()) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        typename D::mapped_type value = std::move(found->second);
        dictionary.erase(found);
        dictionary.insert_or_assign(toKey, std::move(value));
    }

    // Calls action(element) (or action(element, index)) for every element in order.
    template <class C, class F>
    static void ForEach(C&& container, F action) {
        using E = decltype(*std::begin(container));
        if constexpr (std::is_invocable_v<F&, E, int>) {
            int index = 0;
            for (auto&& element : container) {
                action(element, index++);
            }
        } else {
            for (auto&& element : container) {
                action(element);
            }
        }
    }

    // Removes and returns the last element; ifEmpty when the list is empty.
    template <class L, class E = detail::ElementOf<L>>
    static E Pop(L& list, std::type_identity_t<E> ifEmpty) {
        if (list.empty()) {
            return ifEmpty;
        }
        E last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // Appends value unless it is null; returns value.
    template <class L, class V>
    static const V& AddNotNull(L& list, const V& value) {
        if constexpr (requires { value == nullptr; }) {
            if (value == nullptr) {
                return value;
            }
        }
        list.push_back(value);
        return value;
    }

  private:
    template <class S, class F, class E, class Better>
    static E Extreme(const S& source, F& func, E ifEmpty, float start, Better better) {
        const auto* container = detail::Ptr(source);
        E result = std::move(ifEmpty);
        if (container == nullptr) {
            return result;
        }
        float best = start;
        for (const auto& element : *container) {
            const float value = static_cast<float>(func(element));
            if (better(value, best)) {
                best = value;
                result = element;
            }
        }
        return result;
    }
};

}  // namespace RimoUtils
