#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include <engine/render/Renderer.h>

namespace engine::render {

class Window;
struct WindowOptions;

namespace gl {
class FontLibrary;
}

// Draws into a window with OpenGL 3.3 core: a multisampled frame is drawn, resolved onto the window, and
// into an off-screen image (what ReadPixels and screenshots return) when pixels are read. Until a frame
// first holds meshes, shadows or particles, frames of interface alone are drawn single-sampled straight
// into the window, and read back before they are shown when ReadPixels is to answer for them.
// Linked shader programs are kept between runs in ProgramCache's default folder (the user's cache).
//
// It can be made before its window: until Attach it measures and lays out text with the real fonts for a
// screen of the planned size at one pixel per unit, and makes no GL call, so the start-up can compose the
// first frame on another thread while the window is opened. Use it from one thread at a time.
class GlRenderer final : public Renderer {
  public:
    // Attaches `window` at once (below).
    explicit GlRenderer(Window& window);
    // Without a window yet: `planned` is the window that will be attached.
    explicit GlRenderer(const WindowOptions& planned);
    ~GlRenderer() override;

    // Draws into `window` from now on (once; the window must outlive the renderer): its context must be
    // current on the calling thread, which does every later GL call. Throws RenderError when a shader cannot
    // be built: the interface's here, the others once the first frame is presented (from that RenderFrame).
    void Attach(Window& window);
    bool Attached() const { return impl_ != nullptr; }
    // Runs the painters and lays out and rasterises the text of what they paint, then drops their commands:
    // the text half of drawing the next frame, done ahead (before Attach, say) so that frame finds it made.
    void PrepareText();

    bool IsHeadless() const override { return false; }
    glm::vec2 ScreenSize() const override;
    float PixelScale() const override;
    TextLayout LayoutText(std::string_view text, const TextStyle& style, float maxWidth) override;
    void RenderFrame(const FrameScene& scene) override;
    std::optional<Image> ReadPixels() override;
    void KeepNextFrame() override;
    // Whether ReadPixels answers for every frame (true, the default) or, for frames drawn straight into the
    // window, only for those KeepNextFrame asked for: reading one back costs a software rasteriser a few
    // ms before it can be shown (the game reads none but its screenshots).
    void SetReadBackEveryFrame(bool every);

    // Samples per pixel the frame is drawn with (1 when multisampling is unavailable or off, or before
    // Attach).
    int MsaaSamples() const;
    // Draw calls issued by the last frame (meshes, sky, sprites and UI batches).
    int LastDrawCalls() const;

  private:
    struct Impl;
    std::unique_ptr<gl::FontLibrary> fonts_;
    glm::vec2 plannedSize_;
    std::unique_ptr<Impl> impl_;
    bool readBackEveryFrame_ = true;
    bool keepNext_ = false;
};

}  // namespace engine::render
