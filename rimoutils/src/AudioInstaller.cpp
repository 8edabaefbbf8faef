/*
 * Wires the audio services into the container: it instantiates the prefab that carries the audio
 * sources, fills in preferences and a clip loader where none are bound, then binds the player and
 * its UI companion. The prefab must hold a RimoAudioSources component, or installing stops with an
 * exception.
 */
#include <rimoutils/AudioInstaller.h>

#include <stdexcept>

#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/platform/Platform.h>
#include <engine/platform/Preferences.h>
#include <rimoutils/IAudioClipLoader.h>
#include <rimoutils/RimoAudio.h>
#include <rimoutils/RimoAudioUiPlayables.h>

namespace RimoUtils {

void AudioInstaller::InstallBindings() {
    auto& container = Container();
    auto& object = container.InstantiatePrefab(rimoAudioSourcesPrefab);
    auto* sources = object.GetComponentInChildren<RimoAudioSources>(true);
    if (sources == nullptr) {
        throw std::invalid_argument("[AudioInstaller] Template " + rimoAudioSourcesPrefab +
                                    " has no RimoAudioSources");
    }
    // Restricted to RimoAudio, so other classes can't have the raw sources injected.
    container.Bind<IRimoAudioSources>().FromInstance(*sources).WhenInjectedInto<RimoAudio>();
    // A binding made beforehand wins over the Platform's preferences, so a host can supply its
    // own.
    if (!container.HasBinding<engine::platform::Preferences>()) {
        auto* platform = engine::platform::Platform::Current();
        if (platform == nullptr) {
            throw std::logic_error("[AudioInstaller] No preferences: bind them or create the Platform first");
        }
        container.Bind<engine::platform::Preferences>().FromInstance(platform->preferences());
    }
    if (!container.HasBinding<IAudioClipLoader>()) {
        container.BindInterfacesTo<ResourcesAudioClipLoader>().AsSingle();
    }
    container.BindInterfacesAndSelfTo<RimoAudio>().AsSingle().NonLazy();
    container.BindInterfacesTo<RimoAudioUiPlayables>().AsSingle().NonLazy();
}

}  // namespace RimoUtils
