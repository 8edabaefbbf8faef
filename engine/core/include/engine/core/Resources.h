#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// Read-only access to the game's shipped data folder. Paths are relative to the root, with '/' separators;
// absolute paths and ".." components are refused with a logged error, so data paths can never escape it.
class Resources {
  public:
    // DefaultRoot() when `root` is empty.
    explicit Resources(std::filesystem::path root = {});

    // RootBeside(the running executable).
    static std::filesystem::path DefaultRoot();
    // The installed resources folder relative to `executable` (<prefix>/share/doorzone for
    // <prefix>/bin/doorzone) when it exists, else "data" next to it (a build folder).
    static std::filesystem::path RootBeside(const std::filesystem::path& executable);

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root);

    // The full path of `path`, or nullopt (logged) when it is not a safe relative path.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // False for unsafe paths and for missing files.
    bool Exists(std::string_view path) const;
    // Whole file; nullopt with a logged error when unsafe, missing or unreadable.
    std::optional<std::string> ReadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;

  private:
    std::filesystem::path root_;
};

}  // namespace engine::core
