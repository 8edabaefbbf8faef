/*
 * Finds the data folder and reads files from it by relative path. The root is given at
 * construction or through SetRoot; an empty one is worked out from the place of the running
 * executable. Lookups and reads go through Resolve, which answers a path it refuses with nullopt
 * and a log line, so callers test the result.
 */
#include <engine/core/Log.h>
#include <engine/core/Resources.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::core {

Resources::Resources(std::filesystem::path root) : root_(root.empty() ? DefaultRoot() : std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    std::error_code error;
    // The link names the running binary, so the data folder does not depend on the working
    // directory, which is used only when the link cannot be read.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error) / "data";
    }
    return RootBeside(executable);
}

std::filesystem::path Resources::RootBeside(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    // An installed tree, wherever it was moved: <prefix>/bin/doorzone reads <prefix>/share/doorzone.
    std::error_code error;
    if (auto installed = (folder / DOORZONE_INSTALLED_RESOURCES).lexically_normal();
        std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return folder / "data";
}

void Resources::SetRoot(std::filesystem::path root) {
    root_ = root.empty() ? DefaultRoot() : std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.has_root_path()) {
        Log().error("[Resources] Refused path '{}': resource paths are relative to the data folder", path);
        return std::nullopt;
    }
    // Checked part by part before normalising: "a/../b" is refused although it would stay inside,
    // while a file named "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") {
            Log().error("[Resources] Refused path '{}': it may not leave the data folder", path);
            return std::nullopt;
        }
    }
    return root_ / relative.lexically_normal();
}

bool Resources::Exists(std::string_view path) const {
    const auto full = Resolve(path);
    std::error_code error;
    // The error_code overload turns a file system failure into false instead of an exception.
    return full && std::filesystem::is_regular_file(*full, error);
}

// An empty file gives an empty string; nullopt means the path was refused or the read failed.
std::optional<std::string> Resources::ReadText(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full) {
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Log().error("[Resources] Cannot read '{}' (looked in {})", path, full->string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof, not bad, so only a failed read lands here.
    if (in.bad()) {
        Log().error("[Resources] Reading '{}' failed", path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::core
