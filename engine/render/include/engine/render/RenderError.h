#pragma once

#include <stdexcept>
#include <string>

namespace engine::render {

// Raised when the platform cannot give what rendering needs (no window, no OpenGL 3.3 core context).
class RenderError : public std::runtime_error {
  public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::render
