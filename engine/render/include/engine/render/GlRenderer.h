#pragma once

#include <memory>

#include <engine/render/Renderer.h>

namespace engine::render {

class Window;

// Draws into a window with OpenGL 3.3 core: a multisampled frame is drawn, resolved onto the window, and
// into an off-screen image (what ReadPixels and screenshots return) when pixels are read. Until a frame
// first holds meshes, shadows or particles, frames of interface alone are drawn single-sampled into that
// image and copied to the window.
class GlRenderer final : public Renderer {
  public:
    // The window's context must be current. Throws RenderError when a shader cannot be built: the
    // interface's here, the others once the first frame is presented (from that RenderFrame).
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    bool IsHeadless() const override { return false; }
    glm::vec2 ScreenSize() const override;
    float PixelScale() const override;
    TextLayout LayoutText(std::string_view text, const TextStyle& style, float maxWidth) override;
    void RenderFrame(const FrameScene& scene) override;
    std::optional<Image> ReadPixels() override;

    // Samples per pixel the frame is drawn with (1 when multisampling is unavailable or off).
    int MsaaSamples() const;
    // Draw calls issued by the last frame (meshes, sky, sprites and UI batches).
    int LastDrawCalls() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
