#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

// Hands links to the desktop (the browser, the mail composer). Only http, https and mailto links are
// opened; anything else, or a link holding control characters, is refused with a logged error. The
// opener program gets the link as its one argument (never through a shell). Main thread only.
class UrlOpener {
  public:
    // Starts `program` with the link; `program` is looked up in PATH. With `launch` false (headless runs)
    // links are only recorded.
    explicit UrlOpener(std::string program = "xdg-open", bool launch = true);

    // True when the link was accepted and, if launching, the program was started.
    bool Open(const std::string& url);
    // Links accepted so far, in order (recorded whether or not they were launched).
    const std::vector<std::string>& opened() const { return opened_; }

    // The rule Open applies: http, https or mailto (any case) and no control characters or spaces.
    static bool IsAllowed(const std::string& url);

  private:
    std::string program_;
    bool launch_;
    std::vector<std::string> opened_;
};

}  // namespace engine::platform
