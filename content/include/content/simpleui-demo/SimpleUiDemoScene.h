#pragma once

namespace engine::core {
class SceneManager;
}

namespace doorzone {

// Name of the window framework's demo scene (opened with --scene; not one of the game's scenes).
inline constexpr const char* kSimpleUiDemoScene = "simpleui-demo";
// Name of the demo scene's context object.
inline constexpr const char* kSimpleUiDemoContext = "[SIMPLEUI DEMO]";

// Registers the demo scene: a home window, a settings window (a toggle group and a slider) and a question
// popup on the Local layer, usable with mouse, keyboard (Tab, arrows, Enter, Esc goes back) and gamepad.
void RegisterSimpleUiDemoScene(engine::core::SceneManager& scenes);

}  // namespace doorzone
