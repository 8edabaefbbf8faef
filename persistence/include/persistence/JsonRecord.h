#pragma once

#include <tuple>

// Describes a plain record for the JSON forms: its members, by JSON name and in declaration order.
//
//   template <>
//   struct JsonRecord<Timer> {
//       static constexpr auto Members() {
//           return std::make_tuple(JsonMember("Hours", &Timer::Hours), JsonMember("Minutes",
//           &Timer::Minutes));
//       }
//   };
namespace doorzone {

template <class T, class V>
struct JsonMemberOf {
    const char* name;
    V T::*pointer;
};

template <class T, class V>
constexpr JsonMemberOf<T, V> JsonMember(const char* name, V T::*pointer) {
    return {name, pointer};
}

// Specialised for every record written as a JSON object.
template <class T>
struct JsonRecord;

template <class T>
concept JsonRecordType = requires {
    JsonRecord<T>::Members();
};

}  // namespace doorzone
