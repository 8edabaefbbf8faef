#include <content/screens/ScreenTemplates.h>

namespace doorzone::ScreenTemplates {

void Register(engine::core::Templates& templates) {
    RegisterCanvases(templates);
    RegisterHud(templates);
    RegisterLevelEnd(templates);
    RegisterMenus(templates);
}

}  // namespace doorzone::ScreenTemplates
