#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace doorzone {

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::int64_t screenshotAt = 1;
    bool autoplay = false;
    // The stored level number to start at. People count levels as the HUD shows them, from 1: `--level N`
    // asks for the stored N - 1.
    std::optional<int> level;
    std::optional<std::string> scene;
    bool mute = false;
    bool fullscreen = false;
    // The debug overlay shown from the start (F3 toggles it either way).
    bool debugOverlay = false;
};

// Result of parsing: either options to run with, or an exit code and the text to print.
struct ParsedCommandLine {
    std::optional<CommandLine> options;
    int exitCode = 0;
    std::string out;  // for stdout (help, version)
    std::string err;  // for stderr (a one-line error followed by the usage)
};

// Parses argv; never throws. --help and --version finish with exit code 0, bad input with 2.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace doorzone
