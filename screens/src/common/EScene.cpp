/*
 * Maps each scene value to its name as text.
 */
#include <screens/common/EScene.h>

namespace doorzone {

std::string ToString(EScene scene) {
    switch (scene) {
        case EScene::SplashScene:
            return "SplashScene";
        case EScene::LoadingScene:
            return "LoadingScene";
        case EScene::MainMenu:
            return "MainMenu";
        case EScene::Game:
            return "Game";
    }
    // Only a value outside the four cases gets here; it yields an empty name.
    return {};
}

}  // namespace doorzone
