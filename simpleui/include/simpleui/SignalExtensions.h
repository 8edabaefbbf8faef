#pragma once

#include <string>
#include <typeindex>

#include <engine/di/SignalBus.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowSignals.h>

namespace SimpleUi {

// Fires SignalOpenWindow for the window class TWindow on `windowLayer`. Throws when that layer's signals are
// not declared on the bus.
template <class TWindow>
void OpenWindow(engine::di::SignalBus& bus, EWindowLayer windowLayer = EWindowLayer::Local) {
    bus.FireId(windowLayer, SignalOpenWindow::FromType(std::type_index(typeid(TWindow))));
}
void OpenWindow(engine::di::SignalBus& bus, std::type_index type,
                EWindowLayer windowLayer = EWindowLayer::Local);
// Opens the window of the layer's context whose Name() equals `name`.
void OpenWindow(engine::di::SignalBus& bus, const std::string& name,
                EWindowLayer windowLayer = EWindowLayer::Local);
// Fires SignalBackWindow: closes the top window of `windowLayer`.
void BackWindow(engine::di::SignalBus& bus, EWindowLayer windowLayer = EWindowLayer::Local);

}  // namespace SimpleUi
