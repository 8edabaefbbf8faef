#pragma once

// The engine's debug overlay: what a frame costs and holds, drawn over everything. Off until F3 or
// SetVisible(true); then each frame shows the frame time with a graph of recent frames, the renderer's
// draw calls, the counts of entities (from a counter the app supplies), scene objects and colliders, and
// an outline on screen around every collider the main camera sees (triggers in their own colour).
//
//   engine::debug::DebugOverlay overlay(engine, {.visible = options.debugOverlay});
//   overlay.SetEntityCounter([&] { return world.GetEntitiesCount(); });
//
// Headless the counters and the toggle work the same; the null renderer runs no painter, so nothing is
// drawn. Counting walks the scene tree, so it only happens while the overlay is shown. Main thread only.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/render/Rect.h>
#include <engine/render/Renderer.h>

namespace engine::debug {

struct DebugOverlayOptions {
    bool visible = false;
    // Colliders farther from the camera than this get no outline (the far road would be a smear of them).
    float gizmoRange = 80.0f;
};

// What the overlay shows, as of the last frame counted.
struct DebugOverlayStats {
    // Wall-clock time from the previous frame's start to this one's, ms: what the player feels, whatever
    // the game clock does (scripted runs step it by a fixed 1/60 s).
    float frameMs = 0.0f;
    // This frame's work before drawing (input, physics, updates, routines, tweens), ms; the rest of the
    // frame is drawing and waiting for the display.
    float updateMs = 0.0f;
    std::optional<int> drawCalls;
    std::optional<std::size_t> entities;
    std::size_t sceneObjects = 0;
    std::size_t colliders = 0;
    std::size_t triggers = 0;
    // Collider outlines in window units, with whether each is a trigger.
    struct Gizmo {
        render::Rect rect;
        bool trigger = false;
    };
    std::vector<Gizmo> gizmos;
};

class DebugOverlay {
  public:
    static constexpr std::size_t kHistory = 120;
    // After every other painter: the overlay lies on top of the game's interface.
    static constexpr int kPainterOrder = 1 << 30;

    DebugOverlay(core::Engine& engine, DebugOverlayOptions options = {});
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Entities to report (the engine knows no world); the line is left out without a counter or while it
    // answers nothing (no world in the running scenes).
    using EntityCounter = std::function<std::optional<std::size_t>()>;
    void SetEntityCounter(EntityCounter counter) { entities_ = std::move(counter); }
    // Draw calls of the last frame drawn; without one (headless) the line is left out.
    void SetDrawCallCounter(std::function<int()> counter) { drawCalls_ = std::move(counter); }

    const DebugOverlayStats& Stats() const { return stats_; }
    // Frame times of recent frames, oldest first, at most kHistory.
    std::vector<float> FrameHistory() const;

  private:
    void OnFrameStart();
    void OnInput();
    void OnLateUpdate();
    void OnRender();
    void Paint(render::UiDrawList& ui) const;
    void CountObjects();
    void CollectGizmos();

    core::Engine& engine_;
    DebugOverlayOptions options_;
    bool visible_ = false;
    EntityCounter entities_;
    std::function<int()> drawCalls_;
    std::vector<core::HookId> hooks_;
    render::Renderer::PainterId painter_ = 0;
    render::Renderer* painterOwner_ = nullptr;
    std::chrono::steady_clock::time_point frameStart_;
    bool frameStarted_ = false;
    std::array<float, kHistory> history_{};
    std::size_t historyNext_ = 0;
    std::size_t historyCount_ = 0;
    DebugOverlayStats stats_;
};

}  // namespace engine::debug
