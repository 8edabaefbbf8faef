/*
 * Checks that vibration requests are remembered even when no gamepad can carry them out.
 */
#include <engine/platform/Vibrator.h>

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

TEST(Vibrator, WithoutGamepadsRemembersTheLastRequest) {
    Vibrator vibrator;
    EXPECT_FALSE(vibrator.HasVibrator());
    EXPECT_FALSE(vibrator.lastRequest());
    EXPECT_FALSE(vibrator.Vibrate(50));
    EXPECT_FALSE(vibrator.Vibrate(0));
    EXPECT_FALSE(vibrator.Vibrate(-5));
    // The 0 and -5 requests are ignored, so 50 remains; with 300 the count is 2, not 4.
    EXPECT_EQ(vibrator.lastRequest(), 50);
    EXPECT_FALSE(vibrator.Vibrate(300));
    EXPECT_EQ(vibrator.lastRequest(), 300);
    EXPECT_EQ(vibrator.requestCount(), 2);
    vibrator.Cancel();
}

}  // namespace
}  // namespace engine::platform
