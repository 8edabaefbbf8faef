/*
 * Checks that DeferredAudioDevice runs its opener at the first Play or at an explicit Open, and
 * from then on passes calls to the device it got. An opener that returns null or throws leaves a
 * null device in place, so callers still receive voice ids.
 */
#include <gtest/gtest.h>

#include <engine/audio/DeferredAudioDevice.h>
#include <engine/audio/RecordingAudioDevice.h>

#include <memory>
#include <stdexcept>

namespace engine::audio {
namespace {

VoiceRequest Clip() {
    VoiceRequest request;
    request.clip = AudioClip::FromSamples("beep", std::vector<float>(4410, 0.1f), 1, 44100);
    return request;
}

TEST(DeferredAudioDevice, OpensOnceAtTheFirstSoundOrWhenAsked) {
    int opened = 0;
    DeferredAudioDevice device([&opened] {
        ++opened;
        return std::make_unique<RecordingAudioDevice>();
    });
    device.Update(0.1);
    // No voice exists yet: these calls are accepted without effect and do not cause the output to
    // be opened.
    device.Stop(1);
    device.SetPaused(1, true);
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_EQ(opened, 0) << "nothing before a sound needs the output";
    EXPECT_EQ(device.name(), "deferred");

    const VoiceId voice = device.Play(Clip());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(device.name(), "recording");
    EXPECT_TRUE(device.IsPlaying(voice));
    auto* recording = dynamic_cast<RecordingAudioDevice*>(device.openedDevice());
    ASSERT_NE(recording, nullptr);
    // The count of 1 shows that the request which caused the opening is itself passed on and not
    // lost.
    EXPECT_EQ(recording->CountPlays("beep"), 1u);
    device.Open();
    device.Play(Clip());
    EXPECT_EQ(opened, 1) << "opened once";
}

TEST(DeferredAudioDevice, AnOpenerThatFailsLeavesTheNullDevice) {
    DeferredAudioDevice none([] { return std::unique_ptr<AudioDevice>(); });
    none.Open();
    EXPECT_EQ(none.name(), "null");
    DeferredAudioDevice throwing(
        []() -> std::unique_ptr<AudioDevice> { throw std::runtime_error("no driver"); });
    // The exception from the opener does not leave Play.
    EXPECT_NE(throwing.Play(Clip()), 0u) << "the null device still keeps the voice";
    EXPECT_EQ(throwing.name(), "null");
}

}  // namespace
}  // namespace engine::audio
