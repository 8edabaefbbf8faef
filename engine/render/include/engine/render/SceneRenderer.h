#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <engine/core/Engine.h>
#include <engine/render/FrameScene.h>

namespace engine::render {

class Renderer;

// Draws the scene once per frame: a Render-stage hook that gathers the enabled cameras, lights, mesh
// renderers and particle systems and hands them to Renderer::Current(). Headless it gathers nothing.
// Keep one alive for as long as frames should be drawn.
class SceneRenderer {
  public:
    explicit SceneRenderer(core::Engine& engine, int order = 0);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Writes a PNG of the frame whose Time::frameCount() is `frame`, right after it is drawn.
    void ScheduleScreenshot(std::string path, std::int64_t frame);
    // True once the scheduled screenshot was written (false while pending or when writing failed).
    bool ScreenshotTaken() const { return screenshotTaken_; }

    // Fills `out` (cleared first) from the enabled scene components.
    static void Gather(FrameScene& out, float shadowGroundHeight = 0.0f);

  private:
    void DrawFrame();

    core::Engine& engine_;
    core::HookId hook_;
    FrameScene scene_;
    std::optional<std::pair<std::string, std::int64_t>> screenshot_;
    bool screenshotTaken_ = false;
};

}  // namespace engine::render
