/*
 * Plays one named clip at a time, where a clip is a function called with the time spent in its
 * state. The first state added becomes the current one, and Play or a matching trigger switches
 * state and restarts the time.
 */
#include <engine/core/Animator.h>

#include <engine/core/Log.h>
#include <engine/core/Time.h>

namespace engine::core {

void Animator::AddState(std::string name, Clip clip) {
    if (current_.empty()) {
        current_ = name;
        time_ = 0.0f;
    }
    // Compared before the next line moves `name` away.
    const bool current = name == current_;
    Clip& stored = states_[std::move(name)];
    stored = std::move(clip);
    if (current) {
        currentClip_ = &stored;
    }
}

void Animator::AddTransition(std::string trigger, std::string to, std::string from) {
    transitions_.push_back({std::move(trigger), std::move(to), std::move(from)});
}

void Animator::SetTrigger(std::string_view trigger) {
    for (const Transition& transition : transitions_) {
        // An empty `from` matches whatever state is current. The first match in the order added
        // wins, so add specific transitions before catch-all ones.
        if (transition.trigger == trigger && (transition.from.empty() || transition.from == current_)) {
            Play(transition.to);
            return;
        }
    }
}

void Animator::Play(std::string_view state) {
    const auto found = states_.find(std::string(state));
    if (found == states_.end()) {
        Log().warn("[Animator] No state '{}'", state);
        return;
    }
    current_ = found->first;
    currentClip_ = &found->second;
    time_ = 0.0f;
    // Applies the pose at time 0 at once instead of waiting for the next Update.
    if (found->second) {
        found->second(0.0f);
    }
}

bool Animator::HasState(std::string_view state) const {
    return states_.contains(std::string(state));
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void Animator::Update() {
    if (currentClip_ == nullptr) {
        return;
    }
    // Never wrapped here, so looping or stopping at the end is up to the clip.
    time_ += Time::deltaTime() * speed;
    if (*currentClip_) {
        (*currentClip_)(time_);
    }
}

}  // namespace engine::core
