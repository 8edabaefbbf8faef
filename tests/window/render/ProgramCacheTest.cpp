/*
 * Draws the same small interface frame again and again, each time in a new window and renderer,
 * while XDG_CACHE_HOME points at a temporary folder. The first run fills the folder with program
 * binaries, the second must link from them, and later runs start from a damaged ui.bin. The first
 * picture is the reference for every later one, so the variable must be set before the first draw.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/render/GlRenderer.h>
#include <engine/render/Window.h>

#include <test_support/Display.h>
#include <test_support/TempFolder.h>

using namespace engine::render;
namespace fs = std::filesystem;

namespace {

using doorzone::test::ReadFile;
using doorzone::test::WriteFile;

// Replaces line `index` (from 0) of the file's text header.
std::string WithLine(std::string file, int index, const std::string& line) {
    // Skips `index` newlines, then swaps the text up to the next one, which stays. With "a\nb\nc"
    // and index 1, begin is 2 and one character is replaced. The file must hold at least `index`
    // newlines.
    std::size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        begin = file.find('\n', begin) + 1;
    }
    return file.replace(begin, file.find('\n', begin) - begin, line);
}

// A window of its own, a rounded panel and a line of text: the interface program and the atlas.
std::optional<Image> DrawOnce() {
    WindowOptions options = doorzone::test::HiddenWindow();
    options.width = 240;
    options.height = 160;
    // Declared before the renderer, so the renderer is destroyed first, while its window still
    // exists.
    Window window(options);
    GlRenderer renderer(window);
    renderer.Ui().DrawRect({10, 10, 150, 60}, Rgba(40, 160, 90), 12.0f);
    TextStyle style;
    style.fontSize = 22.0f;
    renderer.Ui().DrawText("Cached 7", style, Colors::White, {10, 90, 220, 40});
    renderer.RenderFrame({});
    return renderer.ReadPixels();
}

class ScopedCacheHome {
  public:
    explicit ScopedCacheHome(const fs::path& path) {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) {
            // Copied, because setenv below may invalidate the pointer getenv gave.
            old_ = old;
        }
        setenv("XDG_CACHE_HOME", path.c_str(), 1);
    }
    ~ScopedCacheHome() {
        if (old_) {
            setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
    }

  private:
    // Empty when the variable was not set at all, which the destructor restores with unsetenv, not
    // with an empty value.
    std::optional<std::string> old_;
};

}  // namespace

TEST(ProgramCache, ProgramsLinkFromTheirStoredBinariesAndBadOnesAreRebuilt) {
    if (!doorzone::test::HasDisplay()) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    const doorzone::test::TempFolder temp;
    const fs::path home = temp.path();
    const ScopedCacheHome scoped(home);
    const fs::path folder = home / "doorzone" / "gl-programs";
    const fs::path ui = folder / "ui.bin";

    const std::optional<Image> compiled = DrawOnce();
    ASSERT_TRUE(compiled);
    for (const char* name : {"ui", "mesh1", "sky", "sprite", "resolve"}) {
        EXPECT_TRUE(fs::exists(folder / (std::string(name) + ".bin"))) << name << " stored after frame 1";
    }
    const std::string good = ReadFile(ui);
    // Equal pixels alone could not tell a linked binary from a fresh compile; an unchanged write
    // time does.
    const fs::file_time_type stored = fs::last_write_time(ui);

    const std::optional<Image> loaded = DrawOnce();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rgba, compiled->rgba);
    EXPECT_EQ(fs::last_write_time(ui), stored) << "linked from the binary, so nothing was stored again";

    const struct {
        const char* what;
        std::function<std::string()> bad;
    } cases[] = {
        {"not a binary at all", [] { return std::string("not a program"); }},
        {"made from other sources", [&] { return WithLine(good, 3, "12345"); }},
        {"made by another driver", [&] { return WithLine(good, 1, "Some | Other GPU | 9.9"); }},
        {"refused by the driver", [&] { return good.substr(0, good.size() / 2); }},
        {"empty", [] { return std::string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bad = c.bad();
        WriteFile(ui, bad);
        const std::optional<Image> rebuilt = DrawOnce();
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->rgba, compiled->rgba);
        const std::string now = ReadFile(ui);
        EXPECT_NE(now, bad) << "stored anew";
        // rfind from position 0 can match at the very start only, so this is a starts-with test.
        EXPECT_EQ(now.rfind("doorzone program binary 1\n", 0), 0u);
    }
}
