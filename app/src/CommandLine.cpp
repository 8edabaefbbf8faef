/*
 * Turns the program's arguments into a CommandLine, or into text and an exit code when there is
 * nothing to run. The options are declared on a CLI11 parser with validators that word their own
 * errors, then the reversed arguments are parsed into local variables and fields. Help, a parse
 * error and the version each return early; on the remaining path, values the user really gave are
 * copied into the options.
 */
#include <app/CommandLine.h>

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include <engine/platform/Application.h>

namespace doorzone {
namespace {

// CLI11's own range checks print the whole range of the type, and a number too big for the field fails its
// conversion with "Could not convert"; say both in words instead. The validators carry no name, so the help
// shows the option's own placeholder (N, FILE) and no type tags.
CLI::Validator WholeNumberIn(long long minimum, long long maximum, const std::string& words) {
    // The returned validator accepts by giving back an empty string and rejects by giving back the
    // message. It captures its arguments by value because it is run long after this function has
    // returned.
    return CLI::Validator(
        [minimum, maximum, words](std::string& text) -> std::string {
            long long value = 0;
            std::size_t used = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                // Zero characters used marks a failed conversion, so text without digits and
                // numbers too big for long long end in the same message as a value out of range.
                used = 0;
            }
            // Comparing the used length with the whole text rejects trailing characters: "12abc"
            // converts to 12 but uses 2 of its 5 characters.
            if (used == 0 || used != text.size() || value < minimum || value > maximum) {
                return "'" + text + "' is not " + words;
            }
            return {};
        },
        "");
}

CLI::Validator ExistingFile() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // CLI11's own check does the work; only its wording is replaced, and its empty answer
            // for success is passed on.
            const std::string problem = CLI::ExistingFile(text);
            return problem.empty() ? problem : "'" + text + "' is not a file that exists";
        },
        "");
}

CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            std::size_t used = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Written as !(value > 0) rather than value <= 0 so that "nan", which std::stod
            // accepts, is rejected as well.
            if (used == 0 || used != text.size() || !(value > 0)) {
                return "'" + text + "' is not a positive number of seconds";
            }
            return {};
        },
        "");
}

}  // namespace

// CLI11 keeps references to the bound variables and writes to them during parse, so they have to
// live until it returns. Values whose absence matters go to locals first and are copied at the
// end; flags and `--screenshot-at` write straight to `options` and keep its defaults when not
// given.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CLI::App cli{"doorzone: ride, grab the money, mind the doors.", "doorzone"};
    CommandLine options;
    std::int64_t frames = 0;
    double seconds = 0;
    std::uint32_t seed = 0;
    std::string dataDir, script, screenshot, scene;
    int level = 0;
    bool version = false;

    constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
    const std::string positive = "a positive whole number";
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.add_flag("--headless", options.headless, "Run without a window, audio or real time");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")
                          ->check(WholeNumberIn(1, std::numeric_limits<std::int64_t>::max(), positive))
                          ->option_text("N");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                           ->check(PositiveSeconds())
                           ->option_text("S");
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed the random generator (reproducible levels)")
            ->check(WholeNumberIn(0, std::numeric_limits<std::uint32_t>::max(), "a seed (0 to 4294967295)"))
            ->option_text("N");
    auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for saves and preferences")
                        ->check(CLI::Validator(
                            [](std::string& text) -> std::string {
                                return text.empty() ? "the folder name is empty" : "";
                            },
                            "DIR"))
                        ->option_text("DIR");
    auto* scriptOpt = cli.add_option("--script", script,
                                     "Feed timed input events from FILE (every frame then lasts 1/60 s)")
                          ->check(ExistingFile())
                          ->option_text("FILE");
    auto* shotOpt =
        cli.add_option("--screenshot", screenshot, "Write a PNG of the window to FILE")->option_text("FILE");
    cli.add_option("--screenshot-at", options.screenshotAt, "Frame at which to take the screenshot")
        ->check(WholeNumberIn(1, std::numeric_limits<std::int64_t>::max(), positive))
        ->option_text("FRAME");
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play");
    auto* levelOpt = cli.add_option("--level", level, "Start at level N as the game shows it (1 = the first)")
                         ->check(WholeNumberIn(1, kInt32Max, "a level number (1 to 2147483647)"))
                         ->option_text("N");
    auto* sceneOpt = cli.add_option("--scene", scene, "Open a demo or test scene instead of the start scene")
                         ->option_text("NAME");
    cli.add_flag("--mute", options.mute, "Silence music and sound");
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles it)");
    cli.add_flag("--debug-overlay", options.debugOverlay,
                 "Show frame times, draw calls, object counts and collider outlines (F3 toggles them)");
    cli.add_flag("--version", version, "Print the version and exit");

    ParsedCommandLine result;
    // CLI11 takes a vector of arguments last first and works from its back. The arguments
    // "doorzone --level 3" become "3", "--level", "doorzone", which leaves the program name at the
    // end, where pop_back removes it. The emptiness test matters, as pop_back on an empty vector
    // is undefined.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) {
        reversed.pop_back();  // program name
    }
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stand first; otherwise a
        // request for help would be reported as an error with exit code 2.
        result.out = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.err = std::string("doorzone: ") + e.what() + "\n" + cli.help();
        return result;
    }
    // Reached only after a successful parse, so `--version` together with a bad value such as
    // `--level 0` reports the error instead.
    if (version) {
        result.out = "doorzone " + engine::platform::Application::version() + "\n";
        return result;
    }
    // An option tests true when it appeared on the command line, so an explicit `--seed 0` is told
    // apart from no seed at all.
    if (*framesOpt)
        options.frames = frames;
    if (*secondsOpt)
        options.seconds = seconds;
    if (*seedOpt)
        options.seed = seed;
    if (*dataOpt)
        options.dataDir = dataDir;
    if (*scriptOpt)
        options.script = script;
    if (*shotOpt)
        options.screenshot = screenshot;
    // Stored counting from zero: `--level 1` gives 0. The range check has already refused anything
    // below 1, so the result cannot be negative.
    if (*levelOpt)
        options.level = level - 1;
    if (*sceneOpt)
        options.scene = scene;
    // The early returns above skip this, leaving `result.options` as it was first set up.
    result.options = options;
    return result;
}

}  // namespace doorzone
