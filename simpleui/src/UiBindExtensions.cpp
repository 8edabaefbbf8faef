/*
 * Declares the window signals of one layer, with the layer as their identifier.
 */
#include <simpleui/UiBindExtensions.h>

namespace SimpleUi {

void BindUiSignals(engine::di::DiContainer& container, EWindowLayer windowLayer) {
    container.DeclareSignal<SignalOpenWindow>(windowLayer);
    container.DeclareSignal<SignalOpenRootWindow>(windowLayer);
    container.DeclareSignal<SignalBackWindow>(windowLayer);
    // The stack fires these three whether or not anyone listens, so they may go without a
    // subscriber.
    container.DeclareSignal<SignalActiveWindow>(windowLayer).OptionalSubscriber();
    container.DeclareSignal<SignalFocusWindow>(windowLayer).OptionalSubscriber();
    container.DeclareSignal<SignalCloseWindow>(windowLayer).OptionalSubscriber();
}

}  // namespace SimpleUi
