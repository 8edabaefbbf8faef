#pragma once

#include <engine/core/Log.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

// Helpers shared by the fuzz targets. A broken contract aborts with its place and condition, which both
// libFuzzer and the corpus replay report as a failure.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: contract broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

namespace doorzone::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every loader logs what it rejects; millions of inputs would drown the fuzzer's own output.
inline void SilenceLog() {
    engine::core::Log().set_level(spdlog::level::off);
}

// One folder per process (libFuzzer's -jobs run several), memory-backed when the machine has /dev/shm so
// that a file per input stays cheap. Removed when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("doorzone-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

// Empties the scratch folder, so that no input sees the files of the one before.
inline void ClearScratch() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number text keeps 7 significant digits, so a value read back may differ from the one written by that
// much; NaN reads back as NaN, infinities and the sign of zero exactly.
inline bool CloseFloat(float written, float read) {
    if (std::isnan(written) || std::isnan(read)) {
        return std::isnan(written) && std::isnan(read);
    }
    if (std::isinf(written) || std::isinf(read) || written == 0.0f || read == 0.0f) {
        return written == read && std::signbit(written) == std::signbit(read);
    }
    return std::fabs(static_cast<double>(written) - static_cast<double>(read)) <=
           std::fabs(static_cast<double>(written)) * 1e-6;
}

}  // namespace doorzone::fuzz
