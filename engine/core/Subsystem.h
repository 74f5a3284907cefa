#pragma once
// A part of the engine that joins the frame (physics, tweens, input, camera rig, renderer, audio).
// The runtime calls each phase on every subsystem in ascending Order().
#include <string>

#include "engine/core/TypeTag.h"

namespace engine {

class Scene;

class Subsystem : public TypeTagged {
public:
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    // Inside every physics step, after every FixedUpdate; dt is the step.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame after the physics steps, before any Update: touches and keys.
    virtual void Input() {}
    // After every Update and the routines.
    virtual void Update() {}
    // After every LateUpdate: the camera rig.
    virtual void LateUpdate() {}
    // Draws the frame (not called headless).
    virtual void Render() {}
    // After a scene's objects are destroyed on unload.
    virtual void SceneUnloaded(Scene&) {}
};

}  // namespace engine
