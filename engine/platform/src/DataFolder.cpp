#include <engine/platform/DataFolder.h>

#include <cstdlib>

namespace engine::platform {
namespace {

std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// `base` + "/" + `rest` without doubling the separator when base is the root.
std::string under(const std::string& base, const char* rest) {
    const std::string trimmed = TrimTrailingSeparators(base);
    return (trimmed == "/" ? std::string() : trimmed) + rest;
}

// Exactly one separator at the end, so that a file name appended to the text lands inside the folder.
std::string asFolder(const std::string& path) {
    const std::string trimmed = TrimTrailingSeparators(path);
    return trimmed == "/" ? trimmed : trimmed + "/";
}

}  // namespace

std::string TrimTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string ResolveDataFolder(const std::optional<std::string>& dataDirOption) {
    if (dataDirOption && !dataDirOption->empty()) {
        return asFolder(*dataDirOption);
    }
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return under(*xdg, "/doorzone/data/");
    }
    return under(env("HOME").value_or("."), "/.local/share/doorzone/data/");
}

}  // namespace engine::platform
