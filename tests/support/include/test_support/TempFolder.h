#pragma once

#include <filesystem>
#include <string>

namespace doorzone::test {

// A fresh, empty folder under the system's temporary directory (or `base`), removed with everything in it
// when the object goes. Its name is unique among processes and objects.
class TempFolder {
  public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The path of `name` inside the folder, as text.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file's content with `text`.
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace doorzone::test
