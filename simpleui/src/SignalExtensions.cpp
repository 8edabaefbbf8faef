/*
 * Names the layers for log text and wraps the open and back signals, fired with the layer as
 * identifier so that they reach that layer's subscribers.
 */
#include <simpleui/SignalExtensions.h>

namespace SimpleUi {

const char* ToString(EWindowLayer layer) {
    switch (layer) {
        case EWindowLayer::Local:
            return "Local";
        case EWindowLayer::Project:
            return "Project";
        case EWindowLayer::Cheat:
            return "Cheat";
    }
    // Reached for a value not listed above; without a default label, compilers can warn when an
    // enumerator has no case.
    return "Unknown";
}

void OpenWindow(engine::di::SignalBus& bus, std::type_index type, EWindowLayer windowLayer) {
    bus.FireId(windowLayer, SignalOpenWindow::FromType(type));
}

void OpenWindow(engine::di::SignalBus& bus, const std::string& name, EWindowLayer windowLayer) {
    bus.FireId(windowLayer, SignalOpenWindow::FromName(name));
}

void BackWindow(engine::di::SignalBus& bus, EWindowLayer windowLayer) {
    bus.FireId(windowLayer, SignalBackWindow{});
}

}  // namespace SimpleUi
