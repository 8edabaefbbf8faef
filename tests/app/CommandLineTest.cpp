/*
 * Hands argument lists to ParseCommandLine inside the test process and checks both ways a parse
 * can end. A good line gives filled-in options; a bad one, or a request for help or the version,
 * gives no options but an exit code and text in err or out. The cases share no state, since each
 * parse builds its own argument list.
 */
#include <app/CommandLine.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace doorzone {
namespace {

// Takes the list by value so that the program name can go in front, where argv has it. Parse({})
// therefore passes one element, not none.
ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "doorzone");
    return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed =
        Parse({"--headless", "--frames",       "600",     "--seconds",    "2.5",     "--seed",
               "7",          "--data-dir",     "/tmp/x",  "--screenshot", "a.png",   "--screenshot-at",
               "30",         "--autoplay",     "--level", "101",          "--scene", "simpleui-demo",
               "--mute",     "--debug-overlay"});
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
    EXPECT_EQ(o.level, 100) << "--level counts as the HUD does, from 1: the stored level is one less";
    EXPECT_EQ(o.scene, "simpleui-demo");
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.debugOverlay);
}

TEST(CommandLine, DefaultsLeaveBoundsOpen) {
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_FALSE(parsed.options->level);
    EXPECT_FALSE(parsed.options->debugOverlay);
}

TEST(CommandLine, BadInputExitsWithTwoAndUsage) {
    // Each row breaks one rule: a word for a number, a count or level below 1, an unknown option,
    // a missing value, an absent script, an empty path.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frames", "0"},
        {"--level", "0"},
        {"--no-such-option"},
        {"--seed"},
        {"--script", "/no/such/file.txt"},
        {"--data-dir", ""},
    };
    for (const auto& args : cases) {
        const auto parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_EQ(parsed.exitCode, 2) << args[0];
        EXPECT_NE(parsed.err.find("doorzone: "), std::string::npos) << args[0];
        EXPECT_NE(parsed.err.find("--headless"), std::string::npos) << "usage follows the error";
    }
}

// A number too big for its field is as bad a value as any other, said the same way.
TEST(CommandLine, OutOfRangeNumbersGetTheFriendlyMessage) {
    // 2147483648 and 4294967296 are one past the largest 32-bit signed and unsigned values, so
    // they catch a wrap-around that a much larger number might hide.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--level", "99999999999"}, "'99999999999' is not a level number"},
        {{"--level", "2147483648"}, "'2147483648' is not a level number"},
        {{"--seed", "4294967296"}, "'4294967296' is not a seed"},
        {{"--frames", "99999999999999999999"}, "'99999999999999999999' is not a positive whole number"},
    };
    for (const auto& [args, words] : cases) {
        const auto parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args[1];
        EXPECT_NE(parsed.err.find(words), std::string::npos) << parsed.err;
        EXPECT_EQ(parsed.err.find("Could not convert"), std::string::npos) << parsed.err;
    }
    // The largest level accepted: 2147483647 still fits, and taking one off gives 2147483646
    // without overflow.
    const auto top = Parse({"--level", "2147483647"});
    ASSERT_TRUE(top.options);
    EXPECT_EQ(top.options->level, 2147483646);
}

TEST(CommandLine, HelpAndVersionExitCleanly) {
    const auto help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    EXPECT_NE(help.out.find("--level N "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--script FILE "), std::string::npos) << help.out;
    for (const char* tag : {"INT", "TEXT", "FLOAT", "UINT", ":"}) {
        // The search starts 8 characters after the start of "Options:", just past that heading's
        // own colon, which would otherwise match the ":" tag.
        EXPECT_EQ(help.out.find(tag, help.out.find("Options:") + 8), std::string::npos) << tag << " in\n"
                                                                                        << help.out;
    }
    const auto version = Parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test.
    EXPECT_EQ(version.out.rfind("doorzone ", 0), 0u);
}

}  // namespace
}  // namespace doorzone
