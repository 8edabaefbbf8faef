/*
 * Gives the tests a private scratch folder that lives as long as its object, plus helpers that
 * read and write whole files as raw bytes.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates parallel runs and the counter separates objects within one run.
        path_ = std::filesystem::temp_directory_path() /
                ("doorzone-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears leftovers of an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so callers can poll for one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // returning.
    std::ofstream(path, std::ios::binary) << text;
}
