/*
 * Turns exceptions into text by rethrowing and catching them, and writes that text to the engine's
 * error log.
 */
#include <engine/core/Log.h>
#include <engine/rx/RxLog.h>

#include <string>

namespace engine::rx {

std::string ExceptionText(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined, so null is answered first.
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogException(std::string_view where, const std::exception_ptr& error) {
    core::Log().error("[rx] {}: {}", where, ExceptionText(error));
}

}  // namespace engine::rx
