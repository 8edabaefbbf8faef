/*
 * Registers the builders of the splash, loading, menu and game scenes with the scene manager. The
 * splash, menu and game builders create their objects and a SceneContext, then hand that context
 * to the matching callback of the composition when one is set. The game callback also receives the
 * objects built for its scene, so those are made first.
 */
#include <content/scenes/GameScenes.h>

#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/di/SceneContext.h>
#include <engine/render/Camera.h>

#include <memory>
#include <utility>

namespace doorzone::content {
namespace {

using engine::core::GameObject;

// Clears the screen behind the scene's canvas.
void AddBackdrop(const engine::render::Color& color) {
    auto& camera = GameObject::Create("Backdrop").AddComponent<engine::render::Camera>();
    camera.clearFlags = engine::render::ClearFlags::SolidColor;
    camera.backgroundColor = color;
    camera.depth = -10;
}

// The splash context is created with auto-run on, the menu and game contexts with it off.
engine::di::SceneContext& AddContext(const char* name, bool autoRun) {
    auto& context = GameObject::Create(name).AddComponent<engine::di::SceneContext>();
    context.SetAutoRun(autoRun);
    return context;
}

}  // namespace

void RegisterGameScenes(engine::core::SceneManager& scenes, SceneComposition composition) {
    // The lambdas can outlive this call, so they share ownership of one composition instead of
    // referring to the parameter.
    auto shared = std::make_shared<SceneComposition>(std::move(composition));
    scenes.RegisterScene(kSplashScene, [shared](engine::core::Scene&) {
        AddBackdrop({0.96f, 0.73f, 0.20f, 1.0f});
        auto& context = AddContext(kSplashContext, true);
        if (shared->splash) {
            shared->splash(context);
        }
    });
    scenes.RegisterScene(kLoadingScene, [](engine::core::Scene&) { AddBackdrop({0.0f, 0.0f, 0.0f, 1.0f}); });
    scenes.RegisterScene(kMenuScene, [shared](engine::core::Scene&) {
        AddBackdrop({0.20f, 0.55f, 0.85f, 1.0f});
        auto& context = AddContext(kMenuContext, false);
        if (shared->menu) {
            shared->menu(context);
        }
    });
    scenes.RegisterScene(kGameScene, [shared](engine::core::Scene& scene) {
        const GameSceneObjects objects = BuildGameSceneObjects(scene);
        auto& context = AddContext(kGameContext, false);
        if (shared->game) {
            shared->game(context, objects);
        }
    });
}

}  // namespace doorzone::content
