#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace RimoUtils {

// The outcome of one web request, handed to the caller on the main thread.
template <class T>
struct WebResponse {
    explicit WebResponse(std::int64_t responseCode) : ResponseCode(responseCode) {}

    // The HTTP status (0 when no answer arrived).
    std::int64_t ResponseCode;
    // The decoded answer; empty for an empty body or a failed request.
    std::optional<T> Value;
    // Why the request failed; empty on success.
    std::optional<std::string> Error;

    bool IsSuccess() const { return !Error.has_value() || Error->empty(); }
};

}  // namespace RimoUtils
