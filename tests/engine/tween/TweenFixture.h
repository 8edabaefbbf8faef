/*
 * Gives tween tests an engine they step by hand, so that delays and durations in seconds become
 * exact counts of frames. Mark stamps its entry with the frame in which the callback runs, Note
 * leaves the stamp out, and both append to the one journal that a test compares at its end.
 */
#pragma once

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/tween/Tweens.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A headless engine (fixed 1/60 s frames) with a tween manager, and a journal of "event@frame" entries.
class TweenFixture : public ::testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    static std::int64_t Frame() { return engine::core::Time::frameCount(); }
    std::function<void()> Mark(std::string name) {
        return [this, name] { journal.push_back(name + "@" + std::to_string(Frame())); };
    }
    std::function<void()> Note(std::string name) {
        return [this, name] { journal.push_back(name); };
    }
    engine::core::Transform& NewTransform(const std::string& name = "target") {
        return engine::core::GameObject::Create(name).transform();
    }
    // A float the tests drive through To().
    engine::tween::Tween FloatTo(float& value, float to, float seconds) {
        return engine::tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to,
                                        seconds);
    }

    engine::core::Engine engine;
    // Built from engine, so it is declared after it and is destroyed before it.
    engine::tween::TweenManager tweens{engine};
    std::vector<std::string> journal;
};
