#pragma once

#include <engine/di/DiContainer.h>

#include <string>

namespace doorzone {

// Binds the settings popup (window, controller and its view from SettingsView's template) into a scene
// context that shows windows on the Local layer. The view goes under the context's canvas, which must be
// bound already (throws std::logic_error otherwise).
void InstallSettingsWindow(engine::di::DiContainer& container);

// Binds the scene's music (catalogue name `track`, started with the context) and the interface clicks of
// the scene's views. The audio service and its catalogue come from the project context.
void InstallSceneSound(engine::di::DiContainer& container, const std::string& track);

}  // namespace doorzone
