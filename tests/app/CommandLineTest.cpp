/*
 * Feeds argument lists to ParseCommandLine and checks which of its two outcomes comes back: filled
 * `options` for a run that should go ahead, or empty `options` with an exit code and text in `out`
 * or `err`.
 */
#include <app/CommandLine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doorzone {
namespace {

// Puts a program name in front, where argv[0] would be, so each test lists only the arguments. The
// list is taken by value, so the insert changes a copy.
ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "doorzone");
    return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed = Parse({"--headless", "--frames", "600", "--seconds", "2.5", "--seed", "7",
                               "--data-dir", "/tmp/x", "--screenshot", "a.png", "--screenshot-at", "30",
                               "--autoplay", "--level", "100", "--scene", "simpleui-demo", "--mute"});
    ASSERT_TRUE(parsed.options);
    const CommandLine& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.screenshotAt, 30);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.level, 100);
    EXPECT_EQ(o.scene, "simpleui-demo");
    EXPECT_TRUE(o.mute);
}

TEST(CommandLine, DefaultsLeaveBoundsOpen) {
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_FALSE(parsed.options->level);
}

TEST(CommandLine, BadInputExitsWithTwoAndUsage) {
    // In turn: text for a number, two negative numbers, an unknown option, an option without its
    // value, and a script file that can't be opened.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "ten"},  {"--frames", "-3"}, {"--level", "-1"},
        {"--no-such-option"}, {"--seed"},         {"--script", "/no/such/file.txt"},
    };
    for (const auto& args : cases) {
        const auto parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_EQ(parsed.exitCode, 2) << args[0];
        EXPECT_NE(parsed.err.find("doorzone: "), std::string::npos) << args[0];
        EXPECT_NE(parsed.err.find("--headless"), std::string::npos) << "usage follows the error";
    }
}

TEST(CommandLine, HelpAndVersionExitCleanly) {
    const auto help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    const auto version = Parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // With a start position of 0, rfind can match only at the very beginning, so the result is 0
    // when the output starts with the name and npos otherwise.
    EXPECT_EQ(version.out.rfind("doorzone ", 0), 0u);
}

}  // namespace
}  // namespace doorzone
