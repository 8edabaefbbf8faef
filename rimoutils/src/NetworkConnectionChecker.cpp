/*
 * Tests whether the network is reachable by requesting a URL and running one of two callbacks. The
 * shorter overload takes the configured endpoint and hands over to the other.
 */
#include <rimoutils/NetworkConnectionChecker.h>

#include <engine/platform/WebRequest.h>
#include <rimoutils/WebEndpoints.h>

namespace RimoUtils {

void NetworkConnectionChecker::Check(std::function<void()> success, std::function<void()> fail) {
    Check(WebEndpoints::Current().connectivity, std::move(success), std::move(fail));
}

void NetworkConnectionChecker::Check(const std::string& url, std::function<void()> success,
                                     std::function<void()> fail) {
    engine::platform::WebRequest::Get(url, [success = std::move(success), fail = std::move(fail)](
                                               const engine::platform::HttpResponse& answer) {
        // Only status 200 counts, so another success code such as 204 runs fail.
        const bool reached = answer.isSuccess() && answer.status == 200;
        const auto& callback = reached ? success : fail;
        if (callback) {
            callback();
        }
    });
}

}  // namespace RimoUtils
