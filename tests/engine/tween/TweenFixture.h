#pragma once
// A runtime with a tween manager, objects to tween, and frames of an exact binary length so the
// times the tests check land on frame boundaries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

struct TweenFixture : ::testing::Test {
    static constexpr float FRAME = 0.125f;

    TweenFixture() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.AddSubsystem(std::make_unique<engine::TweenManager>());
    }

    engine::Transform* Make(const engine::Vec3& localPosition = engine::Vec3(0.f)) {
        engine::Transform* t = engine::GameObject::Create("tweened")->transform();
        t->SetLocalPosition(localPosition);
        return t;
    }
    // Runs whole frames until `seconds` more of real time have passed.
    void Run(float seconds, float frame = FRAME) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) rt.Frame(frame);
    }
    // A callback that notes its name and the game time it ran at.
    std::function<void()> Note(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(rt.time().time).substr(0, 5)); };
    }

    engine::Runtime rt;
    std::vector<std::string> log;
};
