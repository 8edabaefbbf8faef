/*
 * Provides the behaviour that the engine tests use to observe callback order: each overridden hook
 * appends one line to a journal shared by reference, so entries of several recorders interleave in
 * call order.
 */
#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::core::testing {

using Journal = std::vector<std::string>;

// Writes "<label>.<Hook>" into a journal for every lifecycle hook; optional actions run inside Update.
class Recorder : public Behaviour {
  public:
    Recorder(std::string label, Journal& journal, std::function<void(Recorder&)> onUpdate = {})
        : label_(std::move(label)), journal_(journal), onUpdate_(std::move(onUpdate)) {}

    const std::string& label() const { return label_; }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate_) {
            // The member is cleared before the call so that the action runs in the first Update
            // only, and the local copy keeps it alive while it runs.
            auto action = onUpdate_;
            onUpdate_ = nullptr;
            action(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }

    std::string label_;
    // Must outlive the recorder, because OnDisable and OnDestroy still write here during engine
    // teardown.
    Journal& journal_;
    std::function<void(Recorder&)> onUpdate_;
};

}  // namespace engine::core::testing
