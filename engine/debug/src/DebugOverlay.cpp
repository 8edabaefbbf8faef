/*
 * Measures each frame and paints the figures, a frame-time graph and collider outlines over the
 * screen. Four frame hooks fill stats_: the Time hook stamps frameStart_ and records the previous
 * frame's length, the Input hook handles the toggle key, the LateUpdate hook counts objects and
 * projects colliders, and the Render hook takes the update time. Paint only reads stats_ and the
 * history ring. Timing runs even while hidden, so the graph already has its bars when the overlay
 * appears; counting and outlines are skipped until then.
 */
#include <engine/debug/DebugOverlay.h>

#include <engine/debug/GizmoBounds.h>

#include <engine/core/GameObject.h>
#include <engine/input/Input.h>
#include <engine/physics/Collider.h>
#include <engine/render/Camera.h>

#include <spdlog/fmt/fmt.h>
#include <algorithm>
#include <limits>
#include <string>

namespace engine::debug {
namespace {

using Clock = std::chrono::steady_clock;

// Before or after every other hook of a stage.
constexpr int kFirst = std::numeric_limits<int>::min();
constexpr int kLast = std::numeric_limits<int>::max();

// Readable over the sky and the road alike: light text on a dark, mostly opaque panel.
const render::Color kPanel = render::Rgba(12, 14, 20, 200);
const render::Color kText = render::Rgba(235, 240, 245);
const render::Color kBar = render::Rgba(90, 220, 120);
const render::Color kSlowBar = render::Rgba(250, 90, 70);
const render::Color kBudgetLine = render::Rgba(255, 255, 255, 110);
const render::Color kColliderOutline = render::Rgba(70, 200, 255, 220);
const render::Color kTriggerOutline = render::Rgba(255, 200, 40, 230);

// One frame at 60 a second, drawn as a line across the graph; the graph holds at least two of them.
constexpr float kBudgetMs = 1000.0f / 60.0f;
constexpr float kGraphTopMs = 2.0f * kBudgetMs;
// A frame this long missed at least one refresh.
constexpr float kSlowMs = 1.5f * kBudgetMs;

constexpr float kMargin = 8.0f;
constexpr float kPadding = 8.0f;
constexpr float kFontSize = 13.0f;
constexpr float kLineHeight = 17.0f;
constexpr float kGraphHeight = 40.0f;
constexpr float kBarWidth = 2.5f;
constexpr float kOutline = 1.5f;

// Draws four thin strips along the inside of the rectangle. Sides shorter than kOutline are
// widened to it, so a flat rectangle still shows as a line: a width of 0 becomes 1.5, which puts
// the left and right strips on top of each other.
void Outline(render::UiDrawList& ui, const render::Rect& r, render::Color color) {
    const float w = std::max(r.width, kOutline);
    const float h = std::max(r.height, kOutline);
    ui.DrawRect({r.x, r.y, w, kOutline}, color);
    ui.DrawRect({r.x, r.y + h - kOutline, w, kOutline}, color);
    ui.DrawRect({r.x, r.y, kOutline, h}, color);
    ui.DrawRect({r.x + w - kOutline, r.y, kOutline, h}, color);
}

}  // namespace

DebugOverlay::DebugOverlay(core::Engine& engine, DebugOverlayOptions options)
    : engine_(engine), options_(options) {
    hooks_.push_back(engine_.AddFrameHook(
        core::FrameStage::Time, [this] { OnFrameStart(); }, kFirst));
    // After the input module has taken the frame's events.
    hooks_.push_back(engine_.AddFrameHook(
        core::FrameStage::Input, [this] { OnInput(); }, kLast));
    // Once the frame's objects have moved, just before they are drawn.
    hooks_.push_back(engine_.AddFrameHook(
        core::FrameStage::LateUpdate, [this] { OnLateUpdate(); }, kLast));
    hooks_.push_back(engine_.AddFrameHook(
        core::FrameStage::Render, [this] { OnRender(); }, kFirst));
    // The renderer is remembered so that the destructor removes the painter from the same one it
    // was added to, even if Current() answers differently by then.
    painterOwner_ = &render::Renderer::Current();
    painter_ = painterOwner_->AddUiPainter([this](render::UiDrawList& ui) { Paint(ui); }, kPainterOrder);
    SetVisible(options_.visible);
}

// The hooks and the painter capture this, so they must be taken out before the members they use
// are gone.
DebugOverlay::~DebugOverlay() {
    for (const auto hook : hooks_) {
        engine_.RemoveFrameHook(hook);
    }
    painterOwner_->RemoveUiPainter(painter_);
}

// Hiding drops the outlines; the object and collider counts keep their last values until a frame
// is counted again.
void DebugOverlay::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible_) {
        stats_.gizmos.clear();
    }
}

std::vector<float> DebugOverlay::FrameHistory() const {
    std::vector<float> out;
    out.reserve(historyCount_);
    // historyNext_ is the slot written next, so the oldest entry lies historyCount_ slots behind
    // it. Adding kHistory first keeps the unsigned subtraction from wrapping: next 3 and count 3
    // give 120 % 120 = 0, and a full ring with next 5 gives 5.
    const std::size_t first = (historyNext_ + kHistory - historyCount_) % kHistory;
    for (std::size_t i = 0; i < historyCount_; ++i) {
        out.push_back(history_[(first + i) % kHistory]);
    }
    return out;
}

void DebugOverlay::OnFrameStart() {
    const auto now = Clock::now();
    // The first call has no earlier start to measure from, so it only records the time.
    if (frameStarted_) {
        stats_.frameMs = std::chrono::duration<float, std::milli>(now - frameStart_).count();
        history_[historyNext_] = stats_.frameMs;
        historyNext_ = (historyNext_ + 1) % kHistory;
        historyCount_ = std::min(historyCount_ + 1, kHistory);
    }
    frameStart_ = now;
    frameStarted_ = true;
}

void DebugOverlay::OnInput() {
    if (input::Input::GetKeyDown(input::Key::F3)) {
        SetVisible(!visible_);
    }
}

void DebugOverlay::OnLateUpdate() {
    if (!visible_) {
        return;
    }
    stats_.drawCalls = drawCalls_ ? std::optional<int>(drawCalls_()) : std::nullopt;
    stats_.entities = entities_ ? entities_() : std::nullopt;
    CountObjects();
    CollectGizmos();
}

void DebugOverlay::OnRender() {
    stats_.updateMs = std::chrono::duration<float, std::milli>(Clock::now() - frameStart_).count();
}

void DebugOverlay::CountObjects() {
    std::size_t objects = 0;
    core::detail::VisitObjects(false, [&objects](core::GameObject&) {
        ++objects;
        return true;
    });
    stats_.sceneObjects = objects;
}

void DebugOverlay::CollectGizmos() {
    stats_.gizmos.clear();
    const auto colliders = core::FindObjectsOfType<physics::Collider>();
    stats_.colliders = 0;
    stats_.triggers = 0;
    const render::Camera* camera = render::Camera::Main();
    const glm::vec2 size = render::Renderer::Current().ScreenSize();
    const render::Rect screen{0.0f, 0.0f, size.x, size.y};
    // Dereferences camera, so it may only be called past the null check in the loop below.
    const auto project = [camera](const glm::vec3& world) { return camera->WorldToScreenPoint(world); };
    for (const auto* collider : colliders) {
        if (!collider->enabled()) {
            continue;
        }
        ++stats_.colliders;
        stats_.triggers += collider->isTrigger() ? 1 : 0;
        // Colliders are counted before this check, so the totals hold without a main camera and
        // only the outlines are missing.
        if (camera == nullptr) {
            continue;
        }
        const auto box = ColliderBox(*collider);
        if (!box) {
            continue;
        }
        const auto rect = ProjectBox(*box, collider->transform().localToWorldMatrix(), project, screen,
                                     camera->nearClip, options_.gizmoRange);
        if (rect) {
            stats_.gizmos.push_back({*rect, collider->isTrigger()});
        }
    }
}

void DebugOverlay::Paint(render::UiDrawList& ui) const {
    if (!visible_) {
        return;
    }
    for (const auto& gizmo : stats_.gizmos) {
        Outline(ui, gizmo.rect, gizmo.trigger ? kTriggerOutline : kColliderOutline);
    }

    const auto history = FrameHistory();
    const float worst = history.empty() ? 0.0f : *std::max_element(history.begin(), history.end());
    std::vector<std::string> lines;
    // frameMs is 0 until a second frame has started, and the check avoids dividing by it.
    const float fps = stats_.frameMs > 0.0f ? 1000.0f / stats_.frameMs : 0.0f;
    lines.push_back(fmt::format("frame {:.1f} ms ({:.0f} fps)", stats_.frameMs, fps));
    lines.push_back(fmt::format("update {:.1f} ms, worst frame {:.1f} ms", stats_.updateMs, worst));
    if (stats_.drawCalls) {
        lines.push_back(fmt::format("draw calls {}", *stats_.drawCalls));
    }
    if (stats_.entities) {
        lines.push_back(fmt::format("entities {}", *stats_.entities));
    }
    lines.push_back(fmt::format("scene objects {}", stats_.sceneObjects));
    lines.push_back(fmt::format("colliders {} ({} triggers)", stats_.colliders, stats_.triggers));

    const float graphWidth = kBarWidth * static_cast<float>(kHistory);
    // Padding goes above the text, between text and graph, and below the graph. With four lines
    // the height is 24 + 40 + 68 = 132.
    const float panelHeight = kPadding * 3.0f + kGraphHeight + kLineHeight * static_cast<float>(lines.size());
    ui.DrawRect({kMargin, kMargin, graphWidth + 2.0f * kPadding, panelHeight}, kPanel, 4.0f);

    const render::TextStyle style{.fontSize = kFontSize, .wrap = false};
    float y = kMargin + kPadding;
    for (auto& line : lines) {
        ui.DrawText(std::move(line), style, kText, {kMargin + kPadding, y, graphWidth, kLineHeight});
        y += kLineHeight;
    }

    const float graphLeft = kMargin + kPadding;
    const float graphBottom = y + kPadding + kGraphHeight;
    // The graph grows to hold the worst frame, so a slow machine still shows which frames stand out.
    const float graphTopMs = std::max(kGraphTopMs, worst);
    // Newest at the right edge, as a scrolling strip.
    float x = graphLeft + graphWidth - kBarWidth * static_cast<float>(history.size());
    for (const float ms : history) {
        // At least 2% of the graph's height, so that a very short frame still leaves a mark. With
        // the top at 33.3 ms, a 16.7 ms frame is 20 units high; bars turn to kSlowBar above 25 ms.
        const float height = std::clamp(ms / graphTopMs, 0.02f, 1.0f) * kGraphHeight;
        ui.DrawRect({x, graphBottom - height, kBarWidth, height}, ms > kSlowMs ? kSlowBar : kBar);
        x += kBarWidth;
    }
    // The line moves with the scale: it sits 20 units up at the default top, and about 6.7 units
    // up when the worst frame is 100 ms.
    ui.DrawRect({graphLeft, graphBottom - kGraphHeight * (kBudgetMs / graphTopMs), graphWidth, 1.0f},
                kBudgetLine);
}

}  // namespace engine::debug
