#pragma once

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include <engine/di/Injection.h>
#include <engine/platform/WebRequest.h>
#include <rimoutils/IWebRequester.h>

namespace RimoUtils {

// IWebRequester on the platform's HTTP client. T is read with nlohmann's from_json for T; members T does not
// know are skipped by its converter. A transport failure or an HTTP error status sets Error to the client's
// text. An answer that is not JSON, or not of T's shape, is reported the same way (Error starting with
// "[WebRequester] ") rather than thrown, so callers always hear back.
template <class T>
class WebRequester final : public IWebRequester<T> {
  public:
    using Interfaces = engine::di::Interfaces<IWebRequester<T>>;
    using typename IWebRequester<T>::Callback;
    using typename IWebRequester<T>::TextCallback;

    WebRequester() = default;
    explicit WebRequester(engine::platform::HttpRequestOptions options) : options_(options) {}

    void Get(const std::string& url, Callback callback) override {
        engine::platform::WebRequest::Get(
            url,
            [callback = std::move(callback)](const engine::platform::HttpResponse& answer) {
                WebResponse<T> response(answer.status);
                if (!answer.isSuccess()) {
                    response.Error = answer.error;
                } else if (!answer.body.empty()) {
                    Decode(answer.body, response);
                }
                if (callback) {
                    callback(response);
                }
            },
            options_);
    }

    void Get(const std::string& url, TextCallback callback) override {
        engine::platform::WebRequest::Get(
            url,
            [callback = std::move(callback)](const engine::platform::HttpResponse& answer) {
                WebResponse<std::string> response(answer.status);
                if (!answer.isSuccess()) {
                    response.Error = answer.error;
                } else {
                    response.Value = answer.body;
                }
                if (callback) {
                    callback(response);
                }
            },
            options_);
    }

    // Sets response's value from a successful answer's body, or its Error when the body is not JSON of T's
    // shape; JSON null leaves the value empty.
    static void Decode(const std::string& body, WebResponse<T>& response) {
        try {
            const auto json = nlohmann::json::parse(body);
            if (!json.is_null()) {
                response.Value = json.template get<T>();
            }
        } catch (const std::exception& e) {
            response.Error = std::string("[WebRequester] Can't decode the answer: ") + e.what();
        }
    }

  private:
    engine::platform::HttpRequestOptions options_;
};

}  // namespace RimoUtils
