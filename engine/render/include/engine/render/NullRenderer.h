#pragma once

#include <engine/render/Renderer.h>

namespace engine::render {

// Headless renderer: draws nothing and opens nothing. Text is measured with FixedFontMetrics so layout is
// the same on every machine. With recording on, each frame's UI commands (painters included) are kept for
// tests to inspect.
class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(glm::vec2 screenSize = {540.0f, 960.0f});

    bool IsHeadless() const override { return true; }
    glm::vec2 ScreenSize() const override { return screenSize_; }
    float PixelScale() const override { return 1.0f; }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    TextLayout LayoutText(std::string_view text, const TextStyle& style, float maxWidth) override;
    void RenderFrame(const FrameScene& scene) override;
    std::optional<Image> ReadPixels() override { return std::nullopt; }

    void SetRecording(bool recording) { recording_ = recording; }
    // The UI commands of the last frame drawn while recording.
    const std::vector<UiCommand>& LastUi() const { return lastUi_; }

  private:
    glm::vec2 screenSize_;
    FixedFontMetrics metrics_;
    bool recording_ = false;
    std::vector<UiCommand> lastUi_;
};

}  // namespace engine::render
