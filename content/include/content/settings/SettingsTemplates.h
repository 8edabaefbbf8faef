#pragma once

namespace engine::core {
class Templates;
}

// The settings popup's view template, in the look of the other screens.
namespace doorzone::SettingsTemplates {

// Registers SettingsView::kTemplateName.
void Register(engine::core::Templates& templates);

}  // namespace doorzone::SettingsTemplates
