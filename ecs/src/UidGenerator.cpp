/*
 * Implements the uid counter and the set of held values; with 0 reserved in a fresh registry, Next
 * returns 1.
 */
#include <ecs/UidGenerator.h>

#include <limits>

namespace doorzone {

std::int32_t UidRegistry::NextUid() {
    // Wrapping before the increment avoids signed overflow and means 2147483647 is never handed
    // out.
    if (_current == std::numeric_limits<std::int32_t>::max()) {
        _current = 0;
    }
    return _current++;
}

RimoUtils::Uid UidRegistry::Next() {
    RimoUtils::Uid uid(NextUid());
    while (_hashSet.contains(uid)) {
        uid = RimoUtils::Uid(NextUid());
    }
    _hashSet.insert(uid);
    return uid;
}

void UidRegistry::Clear() {
    _current = 0;
    _hashSet.clear();
}

UidRegistry& UidGenerator::Instance() {
    static UidRegistry registry;
    return registry;
}

}  // namespace doorzone
