#pragma once

#include <rimoutils/Uid.h>

#include <cstdint>
#include <unordered_set>

namespace doorzone {

// Hands out uids that are not in use: a counter from 0 that wraps from 2147483647 back to 0 and skips
// values still held in the set. Main thread only.
class UidRegistry {
  public:
    explicit UidRegistry(std::int32_t current = 0) : _current(current) {}

    // The counter's value, then advances it; resets it to 0 first when it reached 2147483647.
    std::int32_t NextUid();
    // The next counter value not in the set, which it joins.
    RimoUtils::Uid Next();
    void Reserve(RimoUtils::Uid uid) { _hashSet.insert(uid); }
    void Remove(RimoUtils::Uid uid) { _hashSet.erase(uid); }
    // Counter back to 0, set emptied.
    void Clear();
    bool Contains(RimoUtils::Uid uid) const { return _hashSet.contains(uid); }

  private:
    std::unordered_set<RimoUtils::Uid> _hashSet;
    std::int32_t _current;
};

// The process-wide registry; cleared at every scene change, so each game scene numbers its entities from 0.
class UidGenerator {
  public:
    static std::int32_t NextUid() { return Instance().NextUid(); }
    static RimoUtils::Uid Next() { return Instance().Next(); }
    static void Reserve(RimoUtils::Uid uid) { Instance().Reserve(uid); }
    static void Remove(RimoUtils::Uid uid) { Instance().Remove(uid); }
    static void Clear() { Instance().Clear(); }

  private:
    static UidRegistry& Instance();
};

}  // namespace doorzone
