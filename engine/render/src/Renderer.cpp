/*
 * Holds the process-wide current renderer, the parts shared by renderers, and the null renderer
 * that stands in when none is set. UI painters are kept sorted by order and write into the
 * renderer's draw list when a frame runs them. The null renderer lays out text and counts frames,
 * and runs the painters only while recording.
 */
#include <engine/render/Renderer.h>

#include <algorithm>

#include <engine/core/Log.h>

#include <engine/render/NullRenderer.h>

namespace engine::render {

namespace {

Renderer*& CurrentSlot() {
    static Renderer* current = nullptr;
    return current;
}

NullRenderer& BuiltInNull() {
    static NullRenderer renderer;
    return renderer;
}

}  // namespace

Renderer::~Renderer() {
    // Only the current renderer empties the slot, so destroying another one leaves it alone;
    // afterwards Current() falls back to the null renderer instead of a dangling pointer.
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
}

Renderer& Renderer::Current() {
    Renderer* current = CurrentSlot();
    return current != nullptr ? *current : BuiltInNull();
}

void Renderer::SetCurrent(Renderer* renderer) {
    CurrentSlot() = renderer;
}

glm::vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    const TextLayout layout = LayoutText(text, style, maxWidth);
    return {layout.width, layout.height};
}

Renderer::PainterId Renderer::AddUiPainter(UiPainter painter, int order) {
    const PainterId id = ++nextPainter_;
    Painter entry{id, order, std::move(painter)};
    // upper_bound inserts after entries of equal order, so equal painters run in the order they
    // were added: adding 10 to 0, 10, 20 puts it third.
    const auto at = std::upper_bound(painters_.begin(), painters_.end(), order,
                                     [](int o, const Painter& p) { return o < p.order; });
    painters_.insert(at, std::move(entry));
    return id;
}

void Renderer::RemoveUiPainter(PainterId id) {
    std::erase_if(painters_, [id](const Painter& p) { return p.id == id; });
}

void Renderer::RunUiPainters() {
    // A painter may add or remove painters; walk a copy so that stays safe.
    const std::vector<Painter> painters = painters_;
    for (const Painter& p : painters) {
        // Caught per painter, so one that throws a standard exception does not keep the later ones
        // from running.
        try {
            p.paint(ui_);
        } catch (const std::exception& e) {
            core::Log().error("[Renderer] UI painter failed: {}", e.what());
        }
    }
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::optional<Image> pixels = ReadPixels();
    if (!pixels) {
        core::Log().error("[Renderer] Cannot save screenshot '{}': no frame has been drawn and kept", path);
        return false;
    }
    if (!pixels->SavePng(path)) {
        return false;
    }
    core::Log().info("[Renderer] Screenshot saved to '{}'", path);
    return true;
}

NullRenderer::NullRenderer(glm::vec2 screenSize) : screenSize_(screenSize) {}

TextLayout NullRenderer::LayoutText(std::string_view text, const TextStyle& style, float maxWidth) {
    return engine::render::LayoutText(metrics_, text, style, maxWidth);
}

void NullRenderer::RenderFrame(const FrameScene&) {
    if (recording_) {
        RunUiPainters();
        // The commands have to be taken before Clear empties the list for the next frame.
        lastUi_ = Ui().Commands();
    }
    Ui().Clear();
    CountFrame();
}

}  // namespace engine::render
