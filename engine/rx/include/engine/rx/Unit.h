#pragma once

namespace engine::rx {

// The value of a stream that carries no data (clicks, timer ends).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine::rx
