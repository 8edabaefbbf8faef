#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine::rx {

// Logs an exception that escaped user code (a subscriber, a routine) with its text; `where` names the place.
void LogException(std::string_view where, const std::exception_ptr& error);

// The text of an exception (what() of a std::exception, or a fixed text for anything else).
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace engine::rx
