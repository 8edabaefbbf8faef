#pragma once

#include <functional>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/di/Injection.h>

namespace RimoUtils {

// A catalogue of sound clips by name.
class IAudioBase {
  public:
    virtual ~IAudioBase() = default;
    // The clip of the first entry named key (exact case); an entry without a clip asks its Make.
    // Throws std::runtime_error "[AudioBase] Can't find AudioClip with name: <key>" when none is.
    virtual engine::audio::AudioClipPtr Get(const std::string& key) const = 0;
};

class AudioBase final : public IAudioBase {
  public:
    using Interfaces = engine::di::Interfaces<IAudioBase>;

    struct Clip {
        std::string Name;
        engine::audio::AudioClipPtr AudioClip;
        // Makes the clip on request when AudioClip is null, so a catalogue need not hold every clip up front.
        // Called on every such Get: whoever supplies it caches.
        std::function<engine::audio::AudioClipPtr()> Make = {};
    };

    AudioBase() = default;
    explicit AudioBase(std::vector<Clip> entries) : clips(std::move(entries)) {}

    std::vector<Clip> clips;

    engine::audio::AudioClipPtr Get(const std::string& key) const override;
};

}  // namespace RimoUtils
