#pragma once
// The state of one pooled tween or sequence, owned by the TweenManager. Game code never sees it:
// it holds a Tween or Sequence handle instead.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

constexpr uint32_t TWEEN_NONE = 0xffffffffu;

// What a tween drives.
enum class TweenChannel : uint8_t {
    None,  // delayed calls and sequence callbacks
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    PunchScale,
    PunchRotation,
    ShakeScale,
    LocalPath,
    Value,  // getter and setter; valueKind says how to blend
};

// How a getter/setter value blends.
enum class TweenValueKind : uint8_t { Vector, Quaternion };

struct TweenRecord {
    // Identity and pool bookkeeping.
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    uint32_t parent = TWEEN_NONE;  // the sequence holding it
    float startInParent = 0.f;     // where it begins in that sequence (before its own delay)

    // Settings.
    TweenChannel channel = TweenChannel::None;
    TweenValueKind valueKind = TweenValueKind::Vector;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axisMask = 7;  // bit 0 x, 1 y, 2 z: the components a move or scale writes
    Ease ease = DEFAULT_EASE;
    float overshoot = EASE_DEFAULT_PARAM;
    float period = 0.f;
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    UpdateMode updateMode = UpdateMode::Game;
    bool relative = false;
    bool paused = false;

    // Target: weak, so a destroyed target ends the tween quietly.
    Ref<Object> target;
    Ref<Transform> transform;
    const void* targetKey = nullptr;
    bool hasTarget = false;
    bool hasTransform = false;
    std::string stringId;
    int intId = 0;
    bool hasStringId = false;
    bool hasIntId = false;

    // When it was made, so the frame that made it does not count towards it.
    bool fresh = true;
    bool madeInStep = false;
    double madeAtGameTime = 0.0;
    double madeAtRealTime = 0.0;
    uint64_t madeAtStep = 0;

    // Progress.
    bool started = false;  // start values captured
    bool complete = false;
    float delayElapsed = 0.f;
    double elapsed = 0.0;  // time since the delay ended
    int stepsFired = 0;    // loops whose OnStepComplete has run

    // Values: vectors in xyz(w), quaternions as (x, y, z, w), Euler angles in degrees.
    Vec4 start{0.f};
    Vec4 end{0.f};
    Vec4 change{0.f};
    // Punch: swings and elasticity. Shake: swings, randomness (degrees), fade, seed.
    int vibrato = 10;
    float elasticity = 1.f;
    float randomness = 90.f;
    bool fadeOut = true;
    uint32_t seed = 0;
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    TweenPath path;
    std::function<Vec4()> getter;
    std::function<void(const Vec4&)> setter;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    // Sequences: children in order of their start; the end of the sequence; where Join goes.
    std::vector<uint32_t> children;
    float lastStart = 0.f;
    float localTime = 0.f;  // the sequence's position within its current loop

    // One loop's length plus the delay, the span a sequence reserves for this record.
    float SpanInParent() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

}  // namespace engine
