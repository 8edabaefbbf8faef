#pragma once

#include <type_traits>

#include <rimoutils/StringExtension.h>

// Enumerations used as bit sets.
namespace RimoUtils {

namespace detail {

template <class E, bool = std::is_enum_v<E>>
struct BitsOf {
    using type = std::underlying_type_t<E>;
};
template <class E>
struct BitsOf<E, false> {
    using type = E;
};

}  // namespace detail

// Each operation takes an enumeration or a plain integer.
struct FlagUtils {
    // The lowest set bit of e.
    template <class E>
    static E GetRightmostFlag(E e) {
        using U = std::make_unsigned_t<typename detail::BitsOf<E>::type>;
        const U v = static_cast<U>(e);
        return static_cast<E>(static_cast<U>(v & (~v + 1u)));
    }
    // flags with the bits of removed cleared.
    template <class E>
    static E RemoveFlag(E flags, E removed) {
        using U = typename detail::BitsOf<E>::type;
        return static_cast<E>(
            static_cast<U>(static_cast<U>(flags) & static_cast<U>(~static_cast<U>(removed))));
    }
    // flag shifted left by one bit.
    template <class E>
    static E GetNextFlag(E flag) {
        using U = std::make_unsigned_t<typename detail::BitsOf<E>::type>;
        return static_cast<E>(static_cast<U>(static_cast<U>(flag) << 1u));
    }
    // flag shifted right by one bit, keeping the sign.
    template <class E>
    static E GetPreviousFlag(E flag) {
        using U = typename detail::BitsOf<E>::type;
        return static_cast<E>(static_cast<U>(static_cast<U>(flag) >> 1));
    }
    // The lowest / highest value listed in EnumMembers<E>.
    template <class E>
    static E GetFirst() {
        return Extreme<E>(true);
    }
    template <class E>
    static E GetLast() {
        return Extreme<E>(false);
    }

  private:
    template <class E>
    static E Extreme(bool lowest) {
        using U = typename detail::BitsOf<E>::type;
        E best = EnumMembers<E>::values.front().second;
        for (const auto& member : EnumMembers<E>::values) {
            const bool lower = static_cast<U>(member.second) < static_cast<U>(best);
            if (lower == lowest && member.second != best) {
                best = member.second;
            }
        }
        return best;
    }
};

}  // namespace RimoUtils
