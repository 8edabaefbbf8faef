#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <engine/render/Color.h>
#include <engine/render/Rect.h>
#include <engine/render/TextLayout.h>

namespace engine::render {

class Texture;

// A filled rectangle: solid colour, or a texture tinted by the colour; corners rounded by `cornerRadius`
// (window units, capped at half the shorter side).
struct UiRectCommand {
    Rect rect;
    Color color{1.0f};
    float cornerRadius = 0.0f;
    // Not owned; must stay alive until the frame is drawn.
    const Texture* texture = nullptr;
    // Part of the texture to show, in 0..1 with (0, 0) at the image's top-left.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<Rect> clip;
};

struct UiTextCommand {
    std::string text;
    TextStyle style;
    Color color{1.0f};
    Rect rect;
    std::optional<Rect> clip;
};

using UiCommand = std::variant<UiRectCommand, UiTextCommand>;

// One frame's user-interface drawing, painted in the order the commands were added (later on top).
// Coordinates are window units with the origin at the top-left; the renderer scales them for high-DPI.
// Callers sort: add back to front. Main thread only.
class UiDrawList {
  public:
    void DrawRect(const Rect& rect, Color color, float cornerRadius = 0.0f, const Texture* texture = nullptr,
                  const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});
    void DrawText(std::string text, const TextStyle& style, Color color, const Rect& rect);
    // Adds a prepared command; its own clip is intersected with the current clip.
    void Add(UiCommand command);

    // Restricts later commands to `clip` intersected with the current clip (scroll-rect masks nest).
    void PushClip(const Rect& clip);
    // Undoes the last PushClip; a pop without a push is ignored.
    void PopClip();
    // The clip later commands get, or nothing when unclipped.
    std::optional<Rect> CurrentClip() const;

    const std::vector<UiCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }
    // Drops every command and clip; the renderer does this after drawing a frame.
    void Clear();

  private:
    std::optional<Rect> Clip(std::optional<Rect> own) const;

    std::vector<UiCommand> commands_;
    std::vector<Rect> clips_;
};

}  // namespace engine::render
