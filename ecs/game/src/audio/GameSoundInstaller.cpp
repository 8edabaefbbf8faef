/*
 * Binds a single, eagerly created GameSoundPlayer under its own type and its interfaces.
 */
#include <ecs/game/audio/GameSoundInstaller.h>

#include <ecs/game/audio/GameSoundPlayer.h>

namespace doorzone {

void InstallGameSounds(engine::di::DiContainer& container) {
    container.BindInterfacesAndSelfTo<GameSoundPlayer>().AsSingle().NonLazy();
}

}  // namespace doorzone
