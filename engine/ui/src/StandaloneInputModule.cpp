/*
 * Turns each frame's keyboard, gamepad, touch and mouse input into UI events. Every pointer has
 * its own event data, kept between frames under its id: a raycast fills in what lies under it,
 * then press, hover and drag handling run on that data. A press records which objects receive the
 * later up, click and drag events, and the release clears them again. Navigation works on the
 * event system's selected object instead and runs before the pointers, so keys act on the
 * selection as it was before this frame's presses.
 */
#include <engine/ui/StandaloneInputModule.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/ExecuteEvents.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

namespace {

// Mouse buttons share the pointer map with touches, so these keys must differ from any finger id.
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;

using input::GamepadAxis;
using input::GamepadButton;
using input::InputState;
using input::Key;
using input::TouchPhase;

float Now() {
    // Unscaled, so that double clicks and key repeat keep their timing when the game's time is
    // slowed or paused.
    return core::Time::unscaledTime();
}

}  // namespace

// Creates the data on first use. It is held by pointer, so the reference stays valid while other
// pointers are added, until this entry is erased.
PointerEventData& StandaloneInputModule::Pointer(int pointerId) {
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_unique<PointerEventData>(eventSystem());
        slot->pointerId = pointerId;
    }
    return *slot;
}

// Unlike Pointer, this does not create an entry; an id not in use gives null.
const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() ? found->second.get() : nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerEnter.Get() != nullptr;
}

void StandaloneInputModule::Raycast(PointerEventData& data) {
    EventSystem* system = eventSystem();
    if (system == nullptr) {
        // Without this reset the hit of an earlier frame would linger.
        data.pointerCurrentRaycast = RaycastResult{};
        return;
    }
    // The member list is only scratch space, reused to save allocations and emptied once the first
    // hit has been picked.
    system->RaycastAll(data, hits_);
    data.pointerCurrentRaycast = FindFirstRaycast(hits_);
    hits_.clear();
}

void StandaloneInputModule::Process() {
    const InputState& input = input::Input::current();
    ProcessNavigation(input);
    ProcessTouches(input);
    ProcessMouse(input);
}

void StandaloneInputModule::ProcessMouse(const InputState& input) {
    const glm::vec2 position = input.mousePosition();
    bool anyButton = false;
    for (int button = 0; button < 3; ++button) {
        anyButton = anyButton || input.GetMouseButtonDown(button) || input.GetMouseButton(button);
    }
    // Until the mouse moves or a button goes down there is no mouse pointer, so a resting cursor
    // does not hover anything. Scrolling alone does not wake it.
    if (!mouseUsed_) {
        if (input.mouseDelta() == glm::vec2{0.0f} && !anyButton) {
            return;
        }
        mouseUsed_ = true;
    }
    PointerEventData& left = Pointer(kMouseLeft);
    // The delta needs the previous position, so it is taken before the new one is stored.
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = input.mouseScrollDelta();
    left.button = InputButton::Left;
    Raycast(left);
    // Right and middle share the left pointer's position and hit.
    const int ids[3] = {kMouseLeft, kMouseRight, kMouseMiddle};
    for (int button = 0; button < 3; ++button) {
        PointerEventData& data = Pointer(ids[button]);
        if (button > 0) {
            data.delta = left.delta;
            data.position = position;
            // The wheel is reported through the left pointer alone.
            data.scrollDelta = glm::vec2{0.0f};
            // Relies on InputButton numbering right as 1 and middle as 2, in step with the ids and
            // the input button indices.
            data.button = static_cast<InputButton>(button);
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        ProcessPress(data, input.GetMouseButtonDown(button), input.GetMouseButtonUp(button), false);
        // Hover is followed each frame for the left pointer only, after its press or release has
        // been handled.
        if (button == 0) {
            ProcessMove(data);
        }
        if (input.GetMouseButton(button) || data.dragging) {
            ProcessDrag(data);
        }
    }
    if (left.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

// Gives each finger its own pointer, except for the finger that also drives the mouse, which would
// otherwise press everything twice.
void StandaloneInputModule::ProcessTouches(const InputState& input) {
    for (const input::Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Began && input.GetMouseButtonDown(0) &&
            glm::length(touch.position - input.mousePosition()) < 0.5f) {
            // The mouse's own touch: the mouse pointer handles it.
            mouseFinger_ = touch.fingerId;
        }
        // The finger is remembered from its first frame, so its later movement is skipped too. It
        // is forgotten when the touch ends, because the id may come back for another finger.
        if (touch.fingerId == mouseFinger_) {
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
                mouseFinger_ = -1;
            }
            continue;
        }
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerEventData& data = Pointer(touch.fingerId);
        data.button = InputButton::Left;
        data.position = touch.position;
        // A new touch has no earlier position to have moved from.
        data.delta = pressed ? glm::vec2{0.0f} : touch.deltaPosition;
        if (pressed) {
            data.pressPosition = touch.position;
        }
        Raycast(data);
        // A finger does not hover before it lands, so the enter event is sent here, ahead of the
        // down event.
        if (pressed) {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
        }
        ProcessPress(data, pressed, released, true);
        if (released) {
            // Destroys the event data, so it must not be touched afterwards. The last press and
            // click count go with it, and the next touch starts counting at one.
            pointers_.erase(touch.fingerId);
            continue;
        }
        ProcessMove(data);
        ProcessDrag(data);
    }
}

// Handles a press, a release or both in one call, as when a quick tap starts and ends within a
// frame; the press part must run first because the release uses the targets it stores.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    core::GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = glm::vec2{0.0f};
        data.dragging = false;
        // Set afresh on each press, so a handler of the potential-drag event below can turn it off
        // for this press alone.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // Pressing elsewhere than on the selected object drops the selection.
        EventSystem* system = eventSystem();
        // Comes before the down event, so a selection made by a down handler is not dropped again.
        // Pressing empty space gives a null handler and clears any selection.
        if (system != nullptr &&
            ExecuteEvents::GetEventHandler<ISelectHandler>(over) != system->currentSelectedGameObject()) {
            system->SetSelectedGameObject(nullptr, &data);
        }

        core::GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles clicks but not presses can still be clicked this way.
        if (pressedObject == nullptr) {
            pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        }
        const float now = Now();
        // Time is measured from the previous press, not from the first of the series. With a limit
        // of 0.3 s, presses at 1.0, 1.2 and 1.6 count 1, 2 and then 1 again. The null test keeps
        // two presses on nothing from counting as a double click.
        if (pressedObject != nullptr && pressedObject == data.lastPress.Get() &&
            now - data.clickTime < doubleClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        // A press on a selectable that does not take input yet (its window is still opening) never becomes
        // its click, even if the release comes after the window has opened.
        if (const Selectable* selectable =
                pressedObject != nullptr ? pressedObject->GetComponent<Selectable>() : nullptr;
            selectable != nullptr && !selectable->IsInteractable()) {
            data.eligibleForClick = false;
        }
        data.pointerPress = pressedObject;
        // Survives the release, unlike pointerPress, so the next press can be compared with it.
        data.lastPress = pressedObject;
        data.rawPointerPress = over;

        // The drag handler may be a different object from the pressed one, such as a scroll area
        // around a button. The drag itself begins later, in ProcessDrag.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (data.pointerDrag) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.Get(),
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        }
    }
    if (released) {
        // The up event goes to the object that was pressed, wherever the pointer is now.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the object found here to be the very one that was pressed. Pressing a
        // button's label and releasing on its background works, as both lead to the button. If a
        // child takes the press and its parent the click, none is sent.
        core::GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress.Get() != nullptr && data.pointerPress.Get() == clickHandler &&
            data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                data.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        // End-drag comes after any drop, and pointerDrag and dragging are cleared only afterwards,
        // so its handler can still read them.
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.dragging = false;
        data.pointerDrag.Reset();
        // A lifted finger is over nothing, so it leaves everything it had entered; the mouse
        // remains and only changes hover if the object under it differs.
        if (isTouch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (over != data.pointerEnter.Get()) {
            HandlePointerExitAndEnter(data, over);
        }
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

// Sends drag events while the pointer moves, beginning the drag once it has travelled far enough
// from the press position.
void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) {
        return;
    }
    EventSystem* system = eventSystem();
    const float threshold = system != nullptr ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
    if (!data.dragging) {
        const glm::vec2 travel = data.pressPosition - data.position;
        // Compares squares to avoid a root: with a threshold of 10, a travel of (6, 8) gives 36 +
        // 64 = 100 and just starts the drag.
        if (!data.useDragThreshold || glm::dot(travel, travel) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // Set after the begin event, so its handler still sees dragging as false. The first
            // drag event follows in the same call.
            data.dragging = true;
        }
    }
    if (data.dragging) {
        // A drag that starts away from the pressed object cancels its click.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            // The pressed object gets its up event now, and pointerPress is cleared so that the
            // release no longer targets it. When one object takes both press and drag, this is
            // skipped and it can still be clicked after a drag.
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                             [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Ends a pointer that had no release of its own: up, end-drag and exit events are sent, but no
// click or drop.
void StandaloneInputModule::ReleasePointer(PointerEventData& data, bool allowClick) {
    if (!allowClick) {
        data.eligibleForClick = false;
    }
    if (data.pointerPress || data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    HandlePointerExitAndEnter(data, nullptr);
}

// Handlers run inside this loop, so they must not cause pointers to be added or erased.
void StandaloneInputModule::ClearPointers() {
    for (auto& [id, data] : pointers_) {
        ReleasePointer(*data, false);
    }
    pointers_.clear();
    // The mouse has to move or press again before it hovers anything.
    mouseUsed_ = false;
}

void StandaloneInputModule::ProcessNavigation(const InputState& input) {
    EventSystem* system = eventSystem();
    if (system == nullptr || !system->sendNavigationEvents) {
        return;
    }
    // A frame that sends a move sends no submit or cancel.
    if (SendMove(input)) {
        return;
    }
    core::GameObject* selected = system->currentSelectedGameObject();
    if (selected == nullptr) {
        return;
    }
    // Space is the game's pedal key: a rider pressing it must never press the button of a window that opened
    // under them, so it does not submit.
    const bool submit = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter) ||
                        input.GetGamepadButtonDown(GamepadButton::A);
    const bool cancel = input.GetKeyDown(Key::Escape) || input.GetGamepadButtonDown(GamepadButton::B);
    BaseEventData data(system);
    if (submit) {
        ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
    }
    if (cancel) {
        // The selection is read again because the submit handler may have changed it.
        ExecuteEvents::Execute<ICancelHandler>(system->currentSelectedGameObject(),
                                               [&](ICancelHandler& h) { h.OnCancel(data); });
    }
}

// Returns true when it moved or made a first selection, and false when there is no direction or a
// held one is waiting to repeat, so submit still works while a direction is held. The caller must
// have checked that there is an event system.
bool StandaloneInputModule::SendMove(const InputState& input) {
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    glm::vec2 move{0.0f};
    bool pressedNow = false;
    const auto key = [&](Key k, glm::vec2 direction) {
        // Testing for the press as well catches a key that went down and up within one frame.
        // Directions add up, so opposite keys cancel out.
        if (input.GetKey(k) || input.GetKeyDown(k)) {
            move += direction;
            pressedNow = pressedNow || input.GetKeyDown(k);
        }
    };
    key(Key::Left, {-1.0f, 0.0f});
    key(Key::Right, {1.0f, 0.0f});
    key(Key::Up, {0.0f, 1.0f});
    key(Key::Down, {0.0f, -1.0f});
    // Tab steps down and Shift+Tab steps up.
    key(Key::Tab, {0.0f, shift ? 1.0f : -1.0f});
    const auto pad = [&](GamepadButton b, glm::vec2 direction) {
        if (input.GetGamepadButton(b) || input.GetGamepadButtonDown(b)) {
            move += direction;
            pressedNow = pressedNow || input.GetGamepadButtonDown(b);
        }
    };
    pad(GamepadButton::DpadLeft, {-1.0f, 0.0f});
    pad(GamepadButton::DpadRight, {1.0f, 0.0f});
    pad(GamepadButton::DpadUp, {0.0f, 1.0f});
    pad(GamepadButton::DpadDown, {0.0f, -1.0f});
    for (int i = 0; i < input.gamepadCount(); ++i) {
        const input::Gamepad& gamepad = input.GetGamepad(i);
        const glm::vec2 stick{gamepad.GetAxis(GamepadAxis::LeftX), gamepad.GetAxis(GamepadAxis::LeftY)};
        // Each stick has to pass the dead zone by itself, so slight drift on several gamepads does
        // not add up to a move.
        if (glm::length(stick) >= stickDeadZone) {
            move += stick;
        }
    }
    const MoveDirection direction = DetermineMoveDirection(move, 0.1f);
    if (direction == MoveDirection::None) {
        // Letting go forgets the last direction, so the next push counts as new and acts at once.
        lastMove_ = MoveDirection::None;
        consecutiveMoves_ = 0;
        return false;
    }
    const double now = Now();
    // A new direction or a fresh press skips the waiting time; only a held direction is slowed
    // down.
    const bool repeat = direction == lastMove_ && !pressedNow;
    if (repeat && now < nextMoveTime_) {
        return false;
    }
    // Ten actions per second give 0.1 s between repeats, and the same value stands in when the
    // rate is zero or negative, avoiding a division by zero.
    const double interval = inputActionsPerSecond > 0.0f ? 1.0 / inputActionsPerSecond : 0.1;
    nextMoveTime_ = now + (repeat && consecutiveMoves_ > 0 ? interval : repeatDelay);
    consecutiveMoves_ = repeat ? consecutiveMoves_ + 1 : 0;
    lastMove_ = direction;

    EventSystem* system = eventSystem();
    core::GameObject* selected = system->currentSelectedGameObject();
    // With nothing usable selected, the first push only picks a starting point and does not also
    // move from it.
    if (selected == nullptr || !selected->activeInHierarchy()) {
        SelectFirst();
        return true;
    }
    AxisEventData data(system);
    data.moveVector = move;
    data.moveDir = direction;
    ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(data); });
    return true;
}

// Prefers the event system's configured first object if it is active. Otherwise one pass over the
// selectables finds the topmost canvas and a second picks the upper-left control on it.
void StandaloneInputModule::SelectFirst() {
    EventSystem* system = eventSystem();
    core::GameObject* first = system->firstSelectedGameObject();
    if (first != nullptr && first->activeInHierarchy()) {
        system->SetSelectedGameObject(first);
        return;
    }
    // The topmost canvas holding a usable selectable, then its upper-left one.
    Selectable* best = nullptr;
    int bestDepth = -1;
    for (Selectable* candidate : Selectable::AllSelectables()) {
        if (!candidate->IsInteractable() || candidate->navigation.mode == NavigationMode::None) {
            continue;
        }
        const Graphic* graphic = candidate->targetGraphic.Get();
        const int depth = graphic != nullptr ? graphic->depth() : -1;
        // Starting at -1 with a strict comparison means a control without a target graphic cannot
        // decide the canvas. If there are no others, nothing gets selected.
        if (depth > bestDepth) {
            bestDepth = depth;
            best = candidate;
        }
    }
    if (best == nullptr) {
        return;
    }
    Canvas* canvas = FindCanvas(best->gameObject());
    Canvas* topCanvas = canvas != nullptr ? canvas->sortingCanvas() : nullptr;
    for (Selectable* candidate : Selectable::AllSelectables()) {
        if (!candidate->IsInteractable() || candidate->navigation.mode == NavigationMode::None) {
            continue;
        }
        Canvas* own = FindCanvas(candidate->gameObject());
        // Compares the canvases that do the sorting, so controls on nested canvases that share one
        // count as together.
        if ((own != nullptr ? own->sortingCanvas() : nullptr) != topCanvas) {
            continue;
        }
        const glm::vec3 a = candidate->transform().position();
        const glm::vec3 b = best->transform().position();
        // Heights within 0.5 count as one row, where the smaller x wins: (10, 100.3) beats (50,
        // 100). Beyond that the higher one wins whatever its x.
        if (a.y > b.y + 0.5f || (std::abs(a.y - b.y) <= 0.5f && a.x < b.x)) {
            best = candidate;
        }
    }
    system->SetSelectedGameObject(&best->gameObject());
}

}  // namespace engine::ui
