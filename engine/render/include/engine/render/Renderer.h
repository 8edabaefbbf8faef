#pragma once

// Rendering entry point. A Renderer draws one FrameScene per frame (every camera by depth), then the
// frame's user-interface draw list on top, then presents. Two implementations exist: GlRenderer (a real
// window, OpenGL 3.3 core) and NullRenderer (headless: draws nothing, still measures text).
//
//   auto& r = Renderer::Current();
//   r.Ui().DrawRect({10, 10, 200, 80}, Rgba(255, 200, 0), 12.0f);
//   glm::vec2 size = r.MeasureText("Level 3", style);

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/render/FrameScene.h>
#include <engine/render/Image.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/TextLayout.h>
#include <engine/render/UiDrawList.h>

namespace engine::render {

class Renderer {
  public:
    // Called while a frame is drawn to add user-interface commands after those already in Ui().
    using UiPainter = std::function<void(UiDrawList&)>;
    using PainterId = std::uint64_t;

    Renderer() = default;
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the engine draws with; a built-in NullRenderer until another is installed.
    static Renderer& Current();
    // Installs `renderer` (not owned) as current; null restores the built-in NullRenderer.
    static void SetCurrent(Renderer* renderer);

    // True for the null renderer: nothing is drawn, so callers can skip gathering the scene.
    virtual bool IsHeadless() const = 0;
    // Size of the drawing area in window units (the units of mouse events and UI rects).
    virtual glm::vec2 ScreenSize() const = 0;
    // Frame-buffer pixels per window unit (2 on a high-DPI display).
    virtual float PixelScale() const = 0;

    // Lines and size of a text as it would be drawn; `maxWidth` is the wrapping width.
    virtual TextLayout LayoutText(std::string_view text, const TextStyle& style,
                                  float maxWidth = std::numeric_limits<float>::infinity()) = 0;
    // Width and height of the laid-out text.
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style,
                          float maxWidth = std::numeric_limits<float>::infinity());

    // This frame's user-interface commands; cleared once the frame is drawn.
    UiDrawList& Ui() { return ui_; }
    // Painters run in order of `order` (then of registration) each time a frame is drawn; the null
    // renderer does not run them unless it records.
    PainterId AddUiPainter(UiPainter painter, int order = 0);
    // Removes a painter; unknown ids are ignored.
    void RemoveUiPainter(PainterId id);

    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }

    // Draws the scene and the UI and presents the frame. Exceptions from painters are logged and the frame
    // goes on.
    virtual void RenderFrame(const FrameScene& scene) = 0;
    // Pixels of the last drawn frame, top row first; nothing when no frame exists (headless, or before
    // the first frame) or the renderer did not keep it (see KeepNextFrame).
    virtual std::optional<Image> ReadPixels() = 0;
    // Asks that ReadPixels can answer for the next frame drawn, for renderers that may otherwise let go of
    // a frame once it is shown.
    virtual void KeepNextFrame() {}
    // Writes the last drawn frame as a PNG; false (and a logged reason) when there is none or the file
    // cannot be written.
    bool SaveScreenshot(const std::string& path);
    // Frames drawn so far.
    std::uint64_t FrameCount() const { return frameCount_; }

  protected:
    // Runs the painters into Ui(), logging painters that throw.
    void RunUiPainters();
    void CountFrame() { ++frameCount_; }

  private:
    struct Painter {
        PainterId id;
        int order;
        UiPainter paint;
    };

    UiDrawList ui_;
    std::vector<Painter> painters_;
    PainterId nextPainter_ = 0;
    RenderSettings settings_;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine::render
