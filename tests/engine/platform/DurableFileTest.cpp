/*
 * Checks file writes and bounded reads against links, special files and missing paths, using real
 * entries in a temporary folder. The write test plants a link, writes through a table of functions
 * and then inspects both the link's target and the stored name. The read test prepares one entry
 * for each kind of failure and compares the error code that is thrown.
 */
#include <engine/platform/DurableFile.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <test_support/TempFolder.h>

using doorzone::test::ReadFile;
using doorzone::test::TempFolder;
using doorzone::test::WriteFile;

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// A link planted at the stored name or at the temporary one must neither receive the bytes nor survive
// the write; its target outside the folder keeps its content.
TEST(DurableFile, WritesNeverGoThroughALink) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        const char* linkAt;  // appended to the stored name
    };
    const std::vector<Case> cases = {
        {"replace, link at the name", [](const std::string& p) { DurableFile::Replace(p, "new"); }, ""},
        {"replace, link at the temporary name", [](const std::string& p) { DurableFile::Replace(p, "new"); },
         ".tmp"},
        {"write new, link at the name", [](const std::string& p) { DurableFile::WriteNew(p, "new"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::create_directory(dir.path() / "data");
        const std::string outside = (dir / "outside");
        WriteFile(outside, "outside bytes");
        const std::string path = (dir / "data/record");
        // An empty linkAt puts the link at the stored name itself; ".tmp" puts it where the
        // replacement is first written.
        fs::create_symlink(outside, path + c.linkAt);
        c.write(path);
        EXPECT_EQ(ReadFile(outside), "outside bytes");
        // symlink_status does not follow links, so a surviving link fails here even if its target
        // is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
    }
}

TEST(DurableFile, ReadTakesOnlyARegularFileWithinTheBound) {
    TempFolder dir;
    WriteFile((dir / "outside"), "outside bytes");
    fs::create_symlink((dir / "outside"), (dir / "link"));
    fs::create_symlink("/dev/zero", (dir / "device"));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // would block a plain open for reading
    fs::create_directory((dir / "folder"));
    // One byte over the bound of 100 used below, so it must give EFBIG.
    WriteFile((dir / "big"), std::string(101, 'x'));
    WriteFile((dir / "file"), "bytes");
    // Links fail with ELOOP whatever they point to. "file/below" gives ENOTDIR because its parent
    // is a regular file.
    const std::vector<std::pair<std::string, int>> cases = {
        {"link", ELOOP}, {"device", ELOOP},   {"fifo", EINVAL},        {"folder", EINVAL},
        {"big", EFBIG},  {"missing", ENOENT}, {"file/below", ENOTDIR},
    };
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        try {
            DurableFile::Read((dir / name), 100);
            // Reached only if Read returns instead of throwing.
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.code().value(), error) << e.what();
            EXPECT_NE(std::string(e.what()).find((dir / name)), std::string::npos) << e.what();
            // Both "no such name" and "a parent is not a folder" count as absent; the other errors
            // mean something is there.
            EXPECT_EQ(DurableFile::IsAbsent(e.code()), error == ENOENT || error == ENOTDIR);
        }
    }
    // The bound is inclusive: five bytes fit a limit of five.
    EXPECT_EQ(DurableFile::Read((dir / "file"), 5), "bytes");
    EXPECT_TRUE(DurableFile::Exists((dir / "link")));
    // Removing the target leaves the link dangling, which shows that Exists looks at the name and
    // not at what it leads to.
    fs::remove((dir / "outside"));
    EXPECT_TRUE(DurableFile::Exists((dir / "link"))) << "a dangling link still has the name";
    EXPECT_FALSE(DurableFile::Exists((dir / "missing")));
}

}  // namespace
}  // namespace engine::platform
