/*
 * Builds the object that holds the two audio sources and keeps it alive across scene changes.
 * RegisterTemplate supplies the construction recipe under kTemplateName.
 */
#include <rimoutils/IRimoAudioSources.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>

namespace RimoUtils {

void RimoAudioSources::Awake() {
    // Applied to a root object only; a child shares its parent's lifetime.
    if (gameObject().transform().parent() == nullptr) {
        engine::core::DontDestroyOnLoad(gameObject());
    }
}

void RimoAudioSources::RegisterTemplate(engine::core::Templates& templates) {
    templates.Register(kTemplateName, [](engine::core::GameObject& root) {
        auto& sources = root.AddComponent<RimoAudioSources>();
        // Separate objects and sources let volume, looping and listener-pause settings differ
        // between music and the other sounds.
        auto& music = engine::core::GameObject::Create("Music", &root.transform());
        auto& musicSource = music.AddComponent<engine::audio::AudioSource>();
        musicSource.SetLoop(true);
        auto& fx = engine::core::GameObject::Create("UiAndFx", &root.transform());
        auto& fxSource = fx.AddComponent<engine::audio::AudioSource>();
        sources.musicAudioSource = engine::core::Ref<engine::audio::AudioSource>(&musicSource);
        sources.uiAndFxAudioSource = engine::core::Ref<engine::audio::AudioSource>(&fxSource);
    });
}

}  // namespace RimoUtils
