#pragma once

#include <stdexcept>
#include <string>

namespace engine::di {

// A binding or resolution error; the text names the types and the context involved.
class DiException : public std::runtime_error {
  public:
    explicit DiException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::di
