#include "UrlLaunch.h"

#include <emscripten.h>

namespace engine::platform::detail {

// A new tab with no handle back to the game's page ("noopener" makes window.open answer null, so whether
// a pop-up blocker stopped it cannot be told).
bool LaunchUrl(const std::string&, const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

}  // namespace engine::platform::detail
