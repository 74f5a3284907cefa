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
    // Fields read every frame come first, so a running tween touches few cache lines.
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    bool paused = false;
    bool fresh = true;     // not yet advanced: the frame that made it does not count towards it
    bool started = false;  // start values captured
    bool complete = false;
    bool completing = false;  // inside Complete(): its callbacks may not complete it again
    bool hasTarget = false;
    bool hasTransform = false;
    bool relative = false;
    TweenChannel channel = TweenChannel::None;
    TweenValueKind valueKind = TweenValueKind::Vector;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axisMask = 7;  // bit 0 x, 1 y, 2 z: the components a move or scale writes
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    UpdateMode updateMode = UpdateMode::Game;
    uint32_t parent = TWEEN_NONE;  // the sequence holding it
    float duration = 0.f;
    float delay = 0.f;
    float delayElapsed = 0.f;
    float overshoot = EASE_DEFAULT_PARAM;
    float period = 0.f;
    int loops = 1;         // -1: endless
    int stepsFired = 0;    // loops whose OnStepComplete has run
    double elapsed = 0.0;  // time since the delay ended

    // Values: vectors in xyz(w), quaternions as (x, y, z, w), Euler angles in degrees.
    Vec4 start{0.f};
    Vec4 end{0.f};
    Vec4 change{0.f};

    // Target: weak, so a destroyed target ends the tween quietly.
    Ref<Transform> transform;
    Ref<Object> target;
    const void* targetKey = nullptr;

    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // When it was made, so the frame that made it does not count towards it.
    bool madeInStep = false;
    double madeAtGameTime = 0.0;
    double madeAtRealTime = 0.0;
    uint64_t madeAtStep = 0;

    std::string stringId;
    int intId = 0;
    bool hasStringId = false;
    bool hasIntId = false;

    // Punch: swings and elasticity. Shake: points, randomness (degrees), fade, seed.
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

    // Sequences: children in order of their start, where the child begins in its sequence (before
    // its own delay), where Join goes, and the position within the current loop.
    std::vector<uint32_t> children;
    float startInParent = 0.f;
    float lastStart = 0.f;
    float localTime = 0.f;

    // One loop's length plus the delay, the span a sequence reserves for this record.
    float SpanInParent() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

}  // namespace engine
