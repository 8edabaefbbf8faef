#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <engine/di/TypeName.h>

namespace engine::di {

// Identifier of a binding or a signal: none, a string, or a value of any enumeration (two enumerations
// never compare equal even with the same number).
class Id {
  public:
    Id() = default;
    Id(const char* name) : kind_(StringKind()), name_(name) {}
    Id(std::string name) : kind_(StringKind()), name_(std::move(name)) {}
    template <class E>
    requires std::is_enum_v<E> Id(E value) : kind_(EnumKind<E>()), value_(static_cast<std::int64_t>(value)) {
        name_ = TypeName<E>() + "(" + std::to_string(value_) + ")";
    }

    bool IsNone() const { return kind_ == nullptr; }
    // For messages: the string, or "Enum(value)", or "none".
    std::string ToString() const { return IsNone() ? "none" : name_; }

    friend bool operator==(const Id& a, const Id& b) {
        if (a.kind_ != b.kind_ || a.value_ != b.value_) {
            return false;
        }
        return a.kind_ != StringKind() || a.name_ == b.name_;
    }
    std::size_t Hash() const {
        return std::hash<const void*>()(kind_) ^ (std::hash<std::int64_t>()(value_) << 1) ^
               (kind_ == StringKind() ? std::hash<std::string>()(name_) : 0);
    }

  private:
    static const void* StringKind() {
        static const char tag = 0;
        return &tag;
    }
    template <class E>
    static const void* EnumKind() {
        static const char tag = 0;
        return &tag;
    }

    const void* kind_ = nullptr;
    std::int64_t value_ = 0;
    std::string name_;
};

}  // namespace engine::di
