/*
 * Lays out the canvas trees, works out the paint order of their graphics and paints them.
 * UpdateCanvases walks the active root canvases, gathers graphics into units, sorts the units and
 * flattens them into one static list. Paint and DrawnGraphics read that list, so they reflect the
 * last update. EnsureInstalled hooks this into the engine's UI event stage and the renderer's
 * painting, and both update the canvases before using them.
 */
#include <engine/ui/UiSystem.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Renderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>

namespace engine::ui {

namespace {

// A run of graphics that is sorted as a whole: a root canvas, or a nested one that overrides
// sorting. Inside it, the order of the walk is kept.
struct Unit {
    double cameraKey;
    int sortingOrder;
    std::uint64_t sequence;
    std::vector<DrawnGraphic> items;
};

// Passed down by value, so a change reaches an object's descendants but not its siblings. The unit
// is an index because the vector of units may reallocate while it grows.
struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
    Canvas* canvas = nullptr;
    std::size_t unit = 0;
};

struct Frame {
    std::vector<DrawnGraphic> drawn;
    glm::vec2 screen{540.0f, 960.0f};
};

Frame& CurrentFrame() {
    static Frame frame;
    return frame;
}

// Remembers which engine and renderer already have the hooks, so they are not added twice.
struct Installation {
    core::Engine* engine = nullptr;
    render::Renderer* renderer = nullptr;
};

Installation& Installed() {
    static Installation installation;
    return installation;
}

template <class T>
T* Enabled(core::GameObject& object) {
    for (T* found : object.GetComponents<T>()) {
        if (found->isActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

double CameraKey(const Canvas& root) {
    const render::Camera* camera = root.worldCamera();
    if (root.renderMode() == RenderMode::ScreenSpaceCamera && camera != nullptr &&
        camera->isActiveAndEnabled()) {
        return static_cast<double>(camera->depth);
    }
    // Canvases without an active camera sort behind all finite camera depths, and so are painted
    // last, on top.
    return std::numeric_limits<double>::infinity();
}

// Bit flags, because one behaviour can be of several kinds.
enum Kind : unsigned {
    kRect = 1u << 0,
    kCanvas = 1u << 1,
    kGroup = 1u << 2,
    kGraphic = 1u << 3,
    kMask = 1u << 4,
    kFitter = 1u << 5,
    kLayout = 1u << 6,
};

// What a behaviour is to the canvas walk, worked out once per dynamic type, so the walk needs no dynamic_cast
// (every kind derives from Behaviour once, so a static_cast to it is exact).
unsigned KindOf(const core::Behaviour& behaviour) {
    static std::unordered_map<const std::type_info*, unsigned> kinds;
    const std::type_info* type = &typeid(behaviour);
    if (const auto found = kinds.find(type); found != kinds.end()) {
        return found->second;
    }
    unsigned kind = 0;
    kind |= dynamic_cast<const RectTransform*>(&behaviour) != nullptr ? kRect : 0u;
    kind |= dynamic_cast<const Canvas*>(&behaviour) != nullptr ? kCanvas : 0u;
    kind |= dynamic_cast<const CanvasGroup*>(&behaviour) != nullptr ? kGroup : 0u;
    kind |= dynamic_cast<const Graphic*>(&behaviour) != nullptr ? kGraphic : 0u;
    kind |= dynamic_cast<const RectMask2D*>(&behaviour) != nullptr ? kMask : 0u;
    kind |= dynamic_cast<const ContentSizeFitter*>(&behaviour) != nullptr ? kFitter : 0u;
    kind |= dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&behaviour) != nullptr ? kLayout : 0u;
    kinds.emplace(type, kind);
    return kind;
}

void Walk(core::GameObject& object, Canvas& root, WalkState state, std::vector<Unit>& units) {
    if (!object.activeInHierarchy()) {
        return;
    }
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    ContentSizeFitter* fitter = nullptr;
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    bool masked = false;
    std::vector<Graphic*> graphics;
    for (const auto& owned : object.behaviours()) {
        core::Behaviour& b = *owned;
        const unsigned kind = KindOf(b);
        if (kind == 0) {
            continue;
        }
        // Taken before the enabled check, so a disabled RectTransform still counts.
        if ((kind & kRect) != 0 && rect == nullptr) {
            rect = static_cast<RectTransform*>(&b);
        }
        if (!b.isActiveAndEnabled()) {
            continue;
        }
        if ((kind & kCanvas) != 0 && canvas == nullptr) {
            canvas = static_cast<Canvas*>(&b);
        }
        if ((kind & kFitter) != 0 && fitter == nullptr) {
            fitter = static_cast<ContentSizeFitter*>(&b);
        }
        if ((kind & kLayout) != 0 && layout == nullptr) {
            layout = static_cast<HorizontalOrVerticalLayoutGroup*>(&b);
        }
        masked = masked || (kind & kMask) != 0;
        if ((kind & kGroup) != 0) {
            const auto& group = *static_cast<CanvasGroup*>(&b);
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
            // starts afresh with its own values.
            if (group.ignoreParentGroups()) {
                state.alpha = group.alpha();
                state.blocksRaycasts = group.blocksRaycasts();
            } else {
                state.alpha *= group.alpha();
                state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
            }
        }
        if ((kind & kGraphic) != 0) {
            graphics.push_back(static_cast<Graphic*>(&b));
        }
    }
    if (rect != nullptr) {
        // The root's rect was already set by FitToScreen. Here an object is refreshed, then
        // fitted, then lays out its children, all before the walk goes down, so children work from
        // a finished parent.
        if (&object != &root.gameObject()) {
            rect->Refresh();
        }
        if (fitter != nullptr) {
            fitter->SetLayout();
        }
        if (layout != nullptr) {
            layout->SetLayout();
        }
    }
    if (canvas != nullptr && canvas != &root) {
        state.canvas = canvas;
        // A nested canvas without its own sorting stays in the unit of its parent.
        if (canvas->overrideSorting()) {
            units.push_back(Unit{CameraKey(root), canvas->sortingOrder(), canvas->enableSequence(), {}});
            state.unit = units.size() - 1;
        }
    }
    for (Graphic* graphic : graphics) {
        // The clip is stored before this object's own mask is added, so a mask limits its
        // descendants and not its own graphics.
        units[state.unit].items.push_back(DrawnGraphic{graphic, state.canvas, state.alpha,
                                                       state.blocksRaycasts, state.clip,
                                                       units[state.unit].sortingOrder});
    }
    if (masked && rect != nullptr) {
        const Rect own = RectTransformUtility::ScreenRect(*rect);
        if (state.clip) {
            const glm::vec2 min = glm::max(state.clip->Min(), own.Min());
            // Clamping to min makes areas that do not overlap empty rather than negative: 0 to 100
            // against 150 to 200 gives 150 to 150.
            const glm::vec2 max = glm::max(min, glm::min(state.clip->Max(), own.Max()));
            state.clip = Rect::MinMax(min, max);
        } else {
            state.clip = own;
        }
    }
    core::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Walk(t.GetChild(i).gameObject(), root, state, units);
    }
}

void RunUiEvents() {
    // Checked on each run, so a renderer that has been replaced gets its painter too. The canvases
    // are updated next, so that event raycasts meet the current layout.
    UiSystem::EnsureInstalled();
    UiSystem::UpdateCanvases();
    if (EventSystem* system = EventSystem::current()) {
        system->Process();
    }
}

}  // namespace

void UiSystem::EnsureInstalled() {
    core::Engine* engine = core::Engine::TryCurrent();
    if (engine == nullptr) {
        return;
    }
    Installation& installed = Installed();
    if (installed.engine != engine) {
        // The renderer is cleared as well, which makes the code below add a painter for the new
        // engine.
        installed = Installation{engine, nullptr};
        engine->AddFrameHook(core::FrameStage::UiEvents, RunUiEvents);
        engine->onQuit.Add([] { Installed() = Installation{}; });
    }
    render::Renderer& renderer = render::Renderer::Current();
    if (installed.renderer != &renderer) {
        installed.renderer = &renderer;
        renderer.AddUiPainter([&renderer](render::UiDrawList& list) {
            // A painter stays with the renderer it was added to, and does nothing once another one
            // is current.
            if (&render::Renderer::Current() != &renderer) {
                return;
            }
            UpdateCanvases(renderer.ScreenSize());
            Paint(list);
        });
    }
}

void UiSystem::UpdateCanvases() {
    UpdateCanvases(render::Renderer::Current().ScreenSize());
}

void UiSystem::UpdateCanvases(glm::vec2 screenSize) {
    Frame& frame = CurrentFrame();
    // Graphics drawn last time fall back to -1 first, so those that drop out this time are not
    // left with an old depth.
    for (const DrawnGraphic& previous : frame.drawn) {
        if (Graphic* graphic = previous.graphic.Get()) {
            graphic->SetDepth(-1);
        }
    }
    frame.drawn.clear();
    frame.screen = screenSize;

    std::vector<Unit> units;
    const std::vector<Canvas*> canvases = Canvas::AllCanvases();
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        if (auto* scaler = Enabled<CanvasScaler>(canvas->gameObject())) {
            scaler->Apply(screenSize);
        }
        canvas->FitToScreen(screenSize);
        units.push_back(Unit{CameraKey(*canvas), canvas->sortingOrder(), canvas->enableSequence(), {}});
        WalkState state;
        state.canvas = canvas;
        state.unit = units.size() - 1;
        Walk(canvas->gameObject(), *canvas, state, units);
    }
    // Sorts by camera, then sorting order, then the sequence of enabling. Being stable, it keeps
    // the order of collection for full ties.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.cameraKey != b.cameraKey) {
            return a.cameraKey < b.cameraKey;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.sequence < b.sequence;
    });
    for (Unit& unit : units) {
        for (DrawnGraphic& item : unit.items) {
            // The depth is the graphic's index in the drawn list, so a higher one is painted
            // later.
            item.graphic->SetDepth(static_cast<int>(frame.drawn.size()));
            frame.drawn.push_back(std::move(item));
        }
    }
}

// Flips y from bottom-up to top-down. On a screen 960 high, a rect at y 100 with height 50 lands
// at 960 - 150 = 810.
render::Rect UiSystem::ToWindowRect(const Rect& rect) {
    return render::Rect{rect.x, CurrentFrame().screen.y - (rect.y + rect.height), rect.width, rect.height};
}

void UiSystem::Paint(render::UiDrawList& list) {
    for (const DrawnGraphic& item : CurrentFrame().drawn) {
        Graphic* graphic = item.graphic.Get();
        // A graphic may have been destroyed or disabled since the list was built.
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
            continue;
        }
        render::Color color = graphic->color() * graphic->tint();
        color.a *= item.groupAlpha;
        if (color.a <= 0.0f) {
            continue;
        }
        if (item.clip) {
            list.PushClip(ToWindowRect(*item.clip));
        }
        // A failure in one graphic is logged, so the others still paint and the clip pushed above
        // is popped again.
        try {
            const Rect bounds = RectTransformUtility::ScreenRect(graphic->rectTransform());
            const float scale = std::abs(graphic->transform().lossyScale().y);
            graphic->Paint(list, GraphicPaint{ToWindowRect(bounds), color, scale});
        } catch (const std::exception& e) {
            core::Log().error("[UiSystem] Painting '{}' failed: {}", graphic->gameObject().name(), e.what());
        }
        if (item.clip) {
            list.PopClip();
        }
    }
}

const std::vector<DrawnGraphic>& UiSystem::DrawnGraphics() {
    return CurrentFrame().drawn;
}

glm::vec2 UiSystem::ScreenSize() {
    return CurrentFrame().screen;
}

}  // namespace engine::ui
