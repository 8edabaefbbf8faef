#pragma once

namespace engine::ui {
class Selectable;
}

namespace SimpleUi {

// Marker roles of a window class, checked at run time.

// Opening it keeps the current window visible (unfocused) under it.
class IPopUp {
  public:
    virtual ~IPopUp() = default;
};

// When another window or popup opens over it, it stays visible and only loses focus.
class INoneHidden {
  public:
    virtual ~INoneHidden() = default;
};

// Going back is refused while it is the top window.
class INoneBack {
  public:
    virtual ~INoneBack() = default;
};

// On a controller: its window refuses going back while HasBack() is false.
class ICheckWindowBack {
  public:
    virtual ~ICheckWindowBack() = default;
    virtual bool HasBack() = 0;
};

// On a controller: the widget its window selects first.
class IDefaultSelectable {
  public:
    virtual ~IDefaultSelectable() = default;
    virtual engine::ui::Selectable* DefaultSelectable() = 0;
};

}  // namespace SimpleUi
