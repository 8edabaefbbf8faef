/*
 * Builds the canvases of the project, splash, menu and game from named templates and binds view
 * controllers to the views placed on them. An installer first creates its canvas, then checks it
 * and adjusts its camera where needed, and last binds the views, because they take the canvas
 * transform as their parent. The project canvas survives scene changes, which lets the black
 * screen cover a switch. The menu and game also publish their canvas in the container, and the
 * game publishes its camera.
 */
#include <app/installers/UiPrefabInstallers.h>

#include <screens/blackscreen/BlackScreenView.h>
#include <screens/blackscreen/BlackScreenViewController.h>
#include <screens/common/ECameraType.h>
#include <screens/hud/EducationView.h>
#include <screens/hud/EducationViewController.h>
#include <screens/hud/FocusView.h>
#include <screens/hud/FocusViewController.h>
#include <screens/hud/HUDView.h>
#include <screens/hud/HUDViewController.h>
#include <screens/hud/StartToPlayView.h>
#include <screens/hud/StartToPlayViewController.h>
#include <screens/hud/TouchpadView.h>
#include <screens/hud/TouchpadViewController.h>
#include <screens/levelend/FailView.h>
#include <screens/levelend/FailViewController.h>
#include <screens/levelend/GameWinView.h>
#include <screens/levelend/GameWinViewController.h>
#include <screens/levelend/InGameMenuView.h>
#include <screens/levelend/InGameMenuViewController.h>
#include <screens/menu/ConsentPopUpTarget.h>
#include <screens/menu/ConsentPopUpViewController.h>
#include <screens/menu/MainMenuView.h>
#include <screens/menu/MainMenuViewController.h>
#include <screens/menu/SplashScreenView.h>
#include <screens/menu/SplashScreenViewController.h>

#include <simpleui/UiBindExtensions.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/render/Camera.h>
#include <engine/ui/Canvas.h>

#include <stdexcept>

namespace doorzone {
namespace {

using engine::core::GameObject;
using engine::render::Camera;

// Returns the canvas of the object itself, without looking at its children. The template name
// serves only the error text.
engine::ui::Canvas& CanvasOf(GameObject& object, const std::string& templateName) {
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        throw std::invalid_argument("[UiPrefabInstaller] The template '" + templateName + "' has no Canvas");
    }
    return *canvas;
}

// A copy made straight from the template, without injection into its behaviours.
GameObject& CopyOf(const std::string& templateName) {
    return engine::core::Engine::Current().templates().Instantiate(templateName, nullptr);
}

// The canvas's first camera (in or below it), set to draw over what was drawn before it.
Camera* OverlayCamera(GameObject& canvas, int depth) {
    // The result is null when the canvas has no camera. That is allowed here, and the settings are
    // then skipped.
    Camera* camera = canvas.GetComponentInChildren<Camera>(true);
    if (camera != nullptr) {
        camera->depth = depth;
        // Clearing depth alone keeps the colours already on screen, so the canvas appears over the
        // scene instead of replacing it.
        camera->clearFlags = engine::render::ClearFlags::DepthOnly;
    }
    return camera;
}

}  // namespace

void ProjectUiPrefabInstaller::InstallBindings() {
    auto& container = Container();
    GameObject& canvasObject = container.InstantiatePrefab(canvas);
    GameObject& eventSystemObject = container.InstantiatePrefab(eventSystem);
    // The project's objects outlive every scene.
    engine::core::DontDestroyOnLoad(canvasObject);
    engine::core::DontDestroyOnLoad(eventSystemObject);
    // The returned canvas is not needed; the call makes a template without a Canvas fail here,
    // before a view is bound to it.
    CanvasOf(canvasObject, canvas);
    // Higher than the menu camera's 0, so that the black screen is drawn over the menu.
    constexpr int kProjectCameraDepth = 10;
    OverlayCamera(canvasObject, kProjectCameraDepth);
    // The view hangs under the canvas that outlives scenes, so it can stay up while one scene is
    // unloaded and the next one loaded.
    SimpleUi::BindUiView<BlackScreenViewController, BlackScreenView>(container, blackScreen,
                                                                     &canvasObject.transform());
}

void SplashUiPrefabInstaller::InstallBindings() {
    auto& container = Container();
    GameObject& canvasObject = container.InstantiatePrefab(canvas);
    // Called for its check alone, as in the project installer.
    CanvasOf(canvasObject, canvas);
    SimpleUi::BindUiView<SplashScreenViewController, SplashScreenView>(container, splash,
                                                                       &canvasObject.transform());
}

void MenuUiPrefabInstaller::InstallBindings() {
    auto& container = Container();
    GameObject& canvasObject = CopyOf(canvas);
    auto& canvasComponent = CanvasOf(canvasObject, canvas);
    OverlayCamera(canvasObject, 0);
    // The engine has one listener for all audio, so the canvas needs none of its own.
    container.Bind<engine::ui::Canvas>().FromInstance(canvasComponent).AsSingle().NonLazy();
    // The template named by quit supplies the consent pop-up; the game installer binds the same
    // controller and view types from its own template.
    SimpleUi::BindUiView<ConsentPopUpViewController, ConsentPopUpTarget>(container, quit,
                                                                         &canvasObject.transform());
    SimpleUi::BindUiView<MainMenuViewController, MainMenuView>(container, mainMenu,
                                                               &canvasObject.transform());
}

void GameUiPrefabInstaller::InstallBindings() {
    auto& container = Container();
    GameObject& canvasObject = CopyOf(canvas);
    auto& canvasComponent = CanvasOf(canvasObject, canvas);
    // OverlayCamera is not used here for two reasons: the depth stays as the template has it, and
    // a missing camera is an error, since it is bound below for others to use.
    Camera* camera = canvasObject.GetComponentInChildren<Camera>(true);
    if (camera == nullptr) {
        throw std::invalid_argument("[GameUiPrefabInstaller] The canvas '" + canvas + "' has no camera");
    }
    camera->clearFlags = engine::render::ClearFlags::DepthOnly;
    camera->projection = engine::render::ProjectionKind::Perspective;
    // Detaches the camera from the canvas and keeps its world pose, so it can move without the
    // canvas. This has to follow the search above, which finds the camera only while it is still
    // in or below the canvas.
    camera->transform().SetParent(nullptr, true);
    container.Bind<engine::ui::Canvas>().FromInstance(canvasComponent).AsSingle().NonLazy();
    // The id is part of the binding, so whoever needs this camera asks for it with
    // ECameraType::GameCamera.
    container.Bind<Camera>().FromInstance(*camera).AsSingle().WithId(ECameraType::GameCamera).NonLazy();

    auto* parent = &canvasObject.transform();
    SimpleUi::BindUiView<InGameMenuViewController, InGameMenuView>(container, inGameMenu, parent);
    // The one view here that gets no parent; the others are placed under the canvas.
    SimpleUi::BindUiView<FocusViewController, FocusView>(container, focusView, nullptr);
    SimpleUi::BindUiView<ConsentPopUpViewController, ConsentPopUpTarget>(container, consentPopUpTarget,
                                                                         parent);
    SimpleUi::BindUiView<StartToPlayViewController, StartToPlayView>(container, startToPlayView, parent);
    SimpleUi::BindUiView<GameWinViewController, GameWinView>(container, gameWinView, parent);
    SimpleUi::BindUiView<HUDViewController, HUDView>(container, hudView, parent);
    SimpleUi::BindUiView<FailViewController, FailView>(container, failView, parent);
    SimpleUi::BindUiView<TouchpadViewController, TouchpadView>(container, touchpadView, parent);
    SimpleUi::BindUiView<EducationViewController, EducationView>(container, educationView, parent);
}

}  // namespace doorzone
