#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace doorzone {

// A reusable byte buffer of fixed capacity: Buffer[0, Position) holds the valid bytes.
class DataPool {
  public:
    static constexpr std::int32_t kDefaultSize = 2097152;

    // Allocates the buffer once (left uninitialised; it is always written before it is read).
    explicit DataPool(std::int32_t capacity = kDefaultSize)
        : Buffer(new std::uint8_t[static_cast<std::size_t>(capacity)]), _capacity(capacity) {}

    std::int32_t Capacity() const { return _capacity; }

    std::unique_ptr<std::uint8_t[]> Buffer;
    std::int32_t Position = 0;
    // Made for one record larger than a pool: dropped after its write instead of being reused.
    bool OneOff = false;

  private:
    std::int32_t _capacity;
};

}  // namespace doorzone
