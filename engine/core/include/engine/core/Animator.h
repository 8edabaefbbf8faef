#pragma once

#include <engine/core/Behaviour.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::core {

// A small state machine of procedural clips. Each state owns a clip that poses its rig every frame from
// the seconds spent in the state (times the animator's speed); named triggers switch states. Disabling
// the behaviour freezes the pose where it is; the clock is the scaled frame time, so a paused game stops
// its animations too.
class Animator : public Behaviour {
  public:
    // Poses the rig `time` seconds into its state.
    using Clip = std::function<void(float time)>;

    // Adds (or replaces) state `name`. The first state added is the one the animator starts in.
    void AddState(std::string name, Clip clip);
    // Trigger `trigger` moves to state `to`; with `from` set, only while in that state.
    void AddTransition(std::string trigger, std::string to, std::string from = {});

    // Follows the first transition of `trigger` that applies, at once; an unknown trigger or one with no
    // transition from the current state changes nothing.
    void SetTrigger(std::string_view trigger);
    // Enters `state` from its start (also when it is the current state); unknown names are logged.
    void Play(std::string_view state);

    const std::string& currentState() const { return current_; }
    // Seconds (times speed) spent in the current state.
    float stateTime() const { return time_; }
    bool HasState(std::string_view state) const;

    // Playback rate of the clips.
    float speed = 1.0f;

    // Named values that clips may read (a pedalling rate, say).
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

  protected:
    void Update() override;

  private:
    struct Transition {
        std::string trigger;
        std::string to;
        std::string from;
    };

    std::unordered_map<std::string, Clip> states_;
    std::vector<Transition> transitions_;
    std::unordered_map<std::string, float> floats_;
    std::string current_;
    // The clip of current_ (map nodes stay put), so a frame needs no lookup.
    const Clip* currentClip_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace engine::core
