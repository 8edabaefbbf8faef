/*
 * Records UI commands together with the clip in force when each is added, so later pushes and pops
 * do not affect them.
 */
#include <engine/render/UiDrawList.h>

namespace engine::render {

void UiDrawList::DrawRect(const Rect& rect, Color color, float cornerRadius, const Texture* texture,
                          const Rect& uv) {
    commands_.emplace_back(UiRectCommand{rect, color, cornerRadius, texture, uv, CurrentClip()});
}

void UiDrawList::DrawText(std::string text, const TextStyle& style, Color color, const Rect& rect) {
    commands_.emplace_back(UiTextCommand{std::move(text), style, color, rect, CurrentClip()});
}

void UiDrawList::Add(UiCommand command) {
    // A command that brings its own clip is narrowed by the current one; without one it takes the
    // current clip.
    std::visit([this](auto& c) { c.clip = Clip(c.clip); }, command);
    commands_.push_back(std::move(command));
}

void UiDrawList::PushClip(const Rect& clip) {
    // Storing the intersection makes the top entry the whole effective clip: x from 0 to 100, then
    // 50 to 150, leaves 50 to 100.
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void UiDrawList::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

std::optional<Rect> UiDrawList::CurrentClip() const {
    if (clips_.empty()) {
        return std::nullopt;
    }
    return clips_.back();
}

std::optional<Rect> UiDrawList::Clip(std::optional<Rect> own) const {
    const std::optional<Rect> current = CurrentClip();
    if (!own) {
        return current;
    }
    if (!current) {
        return own;
    }
    return current->Intersect(*own);
}

void UiDrawList::Clear() {
    commands_.clear();
    // Clips left pushed must not carry over into the next recording.
    clips_.clear();
}

}  // namespace engine::render
