/*
 * Checks which links may be handed to an external opener program and how they reach it. A table
 * covers the filter by itself, then Open is tested for refusal, logging and recording. The last
 * test uses a small shell script as the opener, so that the arguments it receives can be read back
 * from a file.
 */
#include <engine/platform/UrlOpener.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <engine/core/Log.h>

#include <test_support/TempFolder.h>

using doorzone::test::ReadFile;
using doorzone::test::TempFolder;
using doorzone::test::WriteFile;

namespace engine::platform {
namespace {

using namespace std::chrono_literals;

TEST(UrlOpener, AllowsOnlyWebAndMailLinks) {
    // Schemes match in any letter case. Web links need "//" and a host, while mailto needs
    // neither. Spaces and line breaks are refused, and "--help" must not reach the opener, which
    // could read it as an option.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:team@example.org?subject=Hi%20there&body=a%2Bb", true},
        {"MailTo:x@y", true},
        {"https://", false},
        {"http:example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"--help", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UrlOpener::IsAllowed(url), allowed) << url;
    }
}

TEST(UrlOpener, RefusesOthersWithALoggedErrorAndRecordsAccepted) {
    core::LogCapture log;
    UrlOpener opener("xdg-open", false);
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("file:///etc/passwd", spdlog::level::err));
    EXPECT_TRUE(opener.Open("mailto:a@b?subject=x"));
    // The refused file link is not in the list.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"mailto:a@b?subject=x"});
}

TEST(UrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    TempFolder dir;
    const std::string script = (dir / "opener.sh");
    const std::string out = (dir / "args.txt");
    // The script writes its argument count, a bar and its first argument, so a link split in two
    // would show a count above 1.
    WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + "'\n");
    ::chmod(script.c_str(), 0755);

    UrlOpener opener(script);
    // Holds characters that a shell would expand or split at: $(), ;, ${IFS}, & and backticks. The
    // recorded argument would then differ from the link.
    const std::string url = "https://example.org/?q=$(touch%20" + (dir / "pwned") + ");touch${IFS}x&a=`id`";
    ASSERT_TRUE(opener.Open(url));
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // The script runs as its own process, so its output may appear only after Open has returned.
    while (ReadFile(out).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(ReadFile(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists((dir / "pwned")));

    core::LogCapture log;
    UrlOpener missing((dir / "no-such-program"));
    // The link itself is allowed here; the false result comes from the program that cannot be
    // started, which is logged by name.
    EXPECT_FALSE(missing.Open("https://example.org"));
    EXPECT_TRUE(log.Contains("no-such-program", spdlog::level::err));
}

}  // namespace
}  // namespace engine::platform
