#pragma once

#include <functional>
#include <string>

namespace RimoUtils {

// Whether the internet can be reached: a GET to WebEndpoints' connectivity address.
struct NetworkConnectionChecker {
    // On the main thread, later: success when the answer's status is exactly 200, else fail (errors,
    // redirects and other 2xx statuses included). Missing callbacks are skipped.
    static void Check(std::function<void()> success, std::function<void()> fail);
    // The same against url.
    static void Check(const std::string& url, std::function<void()> success, std::function<void()> fail);
};

}  // namespace RimoUtils
