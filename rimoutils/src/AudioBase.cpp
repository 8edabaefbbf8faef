/*
 * Finds a clip by name; the first of duplicate names wins.
 */
#include <rimoutils/AudioBase.h>

#include <stdexcept>

namespace RimoUtils {

engine::audio::AudioClipPtr AudioBase::Get(const std::string& key) const {
    for (const Clip& clip : clips) {
        if (clip.Name == key) {
            // The clip made here isn't stored, so Make runs again on the next call.
            if (clip.AudioClip == nullptr && clip.Make) {
                return clip.Make();
            }
            return clip.AudioClip;
        }
    }
    throw std::runtime_error("[AudioBase] Can't find AudioClip with name: " + key);
}

}  // namespace RimoUtils
