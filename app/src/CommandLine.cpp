/*
 * Turns the program's arguments into a result holding either the options, a text to print, or an
 * error with exit code 2; it neither prints nor exits itself. Values that may be absent are parsed
 * into locals and copied only if their option was given, so an omitted option stays distinct from
 * one given as 0. The validators check the raw text before CLI11 converts it.
 */
#include <app/CommandLine.h>

#include <CLI/CLI.hpp>

#include <exception>
#include <string>

#include <engine/platform/Application.h>

namespace doorzone {
namespace {

// CLI11's own range checks print the whole range of the type; say it in words instead.
CLI::Validator WholeNumberAtLeast(long long minimum, const std::string& words) {
    // An empty string means accepted, any other is the error message. Both captures are copies
    // because the validator outlives this call.
    return CLI::Validator(
        [minimum, words](std::string& text) -> std::string {
            long long value = 0;
            std::size_t used = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoll stops at the first character it cannot use, so the whole text has to be
            // consumed: "12abc" uses 2 of 5 characters and is refused. Overflow throws and ends up
            // here as used = 0.
            if (used == 0 || used != text.size() || value < minimum) {
                return "'" + text + "' is not " + words;
            }
            return {};
        },
        "INT");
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
            // Written as a negation so that NaN, which stod accepts, is refused as well.
            if (used == 0 || used != text.size() || !(value > 0)) {
                return "'" + text + "' is not a positive number of seconds";
            }
            return {};
        },
        "SECONDS");
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CLI::App cli{"doorzone: ride, grab the money, mind the doors.", "doorzone"};
    CommandLine options;
    std::int64_t frames = 0;
    double seconds = 0;
    std::uint32_t seed = 0;
    std::string dataDir, script, screenshot, scene;
    int level = 0;
    bool version = false;

    cli.add_flag("--headless", options.headless, "Run without a window, audio or real time");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")
                          ->check(WholeNumberAtLeast(1, "a positive whole number"));
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(PositiveSeconds());
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the random generator (reproducible levels)");
    auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    auto* scriptOpt =
        cli.add_option("--script", script, "Feed timed input events from FILE")->check(CLI::ExistingFile);
    auto* shotOpt = cli.add_option("--screenshot", screenshot, "Write a PNG of the window to FILE");
    cli.add_option("--screenshot-at", options.screenshotAt, "Frame at which to take the screenshot")
        ->check(WholeNumberAtLeast(1, "a positive whole number"));
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play");
    auto* levelOpt = cli.add_option("--level", level, "Start the game at level N")
                         ->check(WholeNumberAtLeast(0, "a level number (0 or more)"));
    auto* sceneOpt = cli.add_option("--scene", scene, "Open a demo or test scene instead of the start scene");
    cli.add_flag("--mute", options.mute, "Silence music and sound");
    cli.add_flag("--version", version, "Print the version and exit");

    ParsedCommandLine result;
    // CLI11 takes a vector of arguments from its back, so the order is reversed. {"doorzone",
    // "--level", "3"} becomes {"3", "--level"} once the program name is popped; an empty list is
    // left alone.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) {
        reversed.pop_back();  // program name
    }
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.out = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.err = std::string("doorzone: ") + e.what() + "\n" + cli.help();
        return result;
    }
    // Tested only after a successful parse, so a bad argument beside --version still gives the
    // error.
    if (version) {
        result.out = "doorzone " + engine::platform::Application::version() + "\n";
        return result;
    }
    // An option converts to true when it appeared on the command line, whatever its value, which
    // lets --level 0 through.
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
    if (*levelOpt)
        options.level = level;
    if (*sceneOpt)
        options.scene = scene;
    result.options = options;
    return result;
}

}  // namespace doorzone
