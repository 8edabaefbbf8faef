#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include <rimoutils/WebResponse.h>

namespace RimoUtils {

// HTTP GET whose answer arrives on the main thread, decoded as JSON into T or as raw text.
template <class T>
class IWebRequester {
    static_assert(!std::is_same_v<T, std::string>, "use the raw-text Get of any requester for text answers");

  public:
    using Callback = std::function<void(const WebResponse<T>&)>;
    using TextCallback = std::function<void(const WebResponse<std::string>&)>;

    virtual ~IWebRequester() = default;
    // Sends the request and returns at once; callback (may be empty) gets the decoded answer.
    virtual void Get(const std::string& url, Callback callback) = 0;
    // Sends the request and returns at once; callback (may be empty) gets the answer's text.
    virtual void Get(const std::string& url, TextCallback callback) = 0;
};

}  // namespace RimoUtils
