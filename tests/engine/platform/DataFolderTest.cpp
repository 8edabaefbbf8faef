/*
 * Checks how the data folder is chosen from an explicit option, XDG_DATA_HOME and HOME, and how
 * trailing slashes are cut. The first test walks a table and sets both environment variables for
 * each row through a scoped helper, so rows cannot influence each other. The second calls the
 * trimming function directly.
 */
#include <engine/platform/DataFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {
namespace {

// Sets or, for a null value, unsets a variable for one scope; the destructor restores the earlier
// state, including "not set". Only the name pointer is kept, so the name must outlive the object.
class Env {
  public:
    Env(const char* name, const char* value) : name_(name) {
        // Copied into a string because a later setenv may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Env() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, ResolvesOptionThenXdgThenHome) {
    struct Case {
        std::optional<std::string> option;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An unset or empty option falls through to XDG, and a relative or empty XDG value falls
    // through to HOME. Results end in exactly one slash: "/tmp/run//" gives "/tmp/run/".
    const std::vector<Case> cases = {
        {"/tmp/run/files/", "/xdg", "/home/p", "/tmp/run/files/"},
        {"/tmp/run//", nullptr, "/home/p", "/tmp/run/"},
        {"relative/dir", nullptr, "/home/p", "relative/dir/"},
        {"/", nullptr, "/home/p", "/"},
        {std::string(), "/xdg/", "/home/p", "/xdg/doorzone/data/"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/doorzone/data/"},
        {std::nullopt, "relative-xdg", "/home/p", "/home/p/.local/share/doorzone/data/"},
        {std::nullopt, "", "/home/p/", "/home/p/.local/share/doorzone/data/"},
        {std::nullopt, nullptr, "/", "/.local/share/doorzone/data/"},
        {std::nullopt, "/", "/home/p", "/doorzone/data/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Env xdg("XDG_DATA_HOME", c.xdg);
        Env home("HOME", c.home);
        EXPECT_EQ(ResolveDataFolder(c.option), c.expected);
    }
}

TEST(DataFolder, TrimsOnlyTrailingSeparators) {
    EXPECT_EQ(TrimTrailingSeparators("/a/b///"), "/a/b");
    EXPECT_EQ(TrimTrailingSeparators("/"), "/");
    EXPECT_EQ(TrimTrailingSeparators("//"), "/");
    EXPECT_EQ(TrimTrailingSeparators(""), "");
    EXPECT_EQ(TrimTrailingSeparators("a//b"), "a//b");
}

}  // namespace
}  // namespace engine::platform
