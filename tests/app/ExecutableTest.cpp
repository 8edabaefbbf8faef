#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

namespace {

int RunDoorzone(const std::string& args) {
    const std::string command = std::string(DOORZONE_EXECUTABLE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, HeadlessRunEndsAtItsFrameBound) {
    EXPECT_EQ(RunDoorzone("--headless --frames 600"), 0);
}

TEST(Executable, BadOptionExitsWithTwo) {
    EXPECT_EQ(RunDoorzone("--frames nope"), 2);
}

}  // namespace
