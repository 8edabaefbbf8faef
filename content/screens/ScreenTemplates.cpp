/*
 * Fills one template registry with the canvas, HUD, level end, menu and settings builders, so
 * callers need a single call.
 */
#include <content/screens/ScreenTemplates.h>
#include <content/settings/SettingsTemplates.h>

namespace doorzone::ScreenTemplates {

void Register(engine::core::Templates& templates) {
    RegisterCanvases(templates);
    RegisterHud(templates);
    RegisterLevelEnd(templates);
    RegisterMenus(templates);
    SettingsTemplates::Register(templates);
}

}  // namespace doorzone::ScreenTemplates
