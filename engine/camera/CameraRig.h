#pragma once
// The camera rig: after everything moved (LateUpdate phase, Order 500) it picks the live virtual
// camera (highest priority among active ones, ties to the most recently activated), blends to it
// when it changes, adds shakes, and puts the result on the main camera object (tag "MainCamera"):
// its Transform, and its field of view through the lens callback.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

namespace engine {

class GameObject;
class VirtualCamera;

class CameraRig : public Subsystem {
public:
    static constexpr int ORDER = 500;
    static constexpr int MAX_SHAKES = 8;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    using LensCallback = std::function<void(GameObject& mainCamera, float fieldOfView)>;

    CameraRig();
    ~CameraRig() override;

    // The rig of the current runtime, or null.
    static CameraRig* Find();

    int Order() const override { return ORDER; }
    void LateUpdate() override;
    // Advances the rig by dt seconds of its clock (LateUpdate passes the frame's time).
    void Step(float dt);

    VirtualCamera* liveCamera() const { return m_live.Get(); }
    // The blended pose with shakes: what the main camera shows.
    const CameraState& output() const { return m_output; }
    bool isBlending() const { return m_blending; }
    // Progress of the running blend in [0, 1]; 1 when none runs.
    float blendProgress() const;

    // The blend used when no CameraBrain on the main camera says otherwise.
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_defaultBlend = blend; }
    const CameraBlendDefinition& defaultBlend() const;
    // The next camera change (or the running blend) completes at once.
    void Cut() { m_cutRequested = true; }
    // A shake of `amplitude` world units at `frequency` Hz that fades out over `duration` seconds,
    // added to the output on top of any others running.
    void Shake(float amplitude, float frequency, float duration);
    // Receives the field of view for the main camera every frame (the app wires its camera).
    void SetLensCallback(LensCallback callback) { m_lens = std::move(callback); }
    GameObject* mainCamera() const { return m_main.Get(); }
    // Called each frame once the main camera holds its new pose, for work that must see the
    // view as it will be drawn (keeping a subject in sight). Returns an id for removal.
    using AfterApplyCallback = std::function<void()>;
    int AddAfterApply(AfterApplyCallback callback);
    void RemoveAfterApply(int id);

    // Virtual cameras join when enabled and leave when disabled.
    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);

private:
    struct ShakeImpulse {
        float amplitude = 0.f, frequency = 0.f, duration = 0.f, elapsed = 0.f;
        float row = 0.f;  // noise row, so overlapping shakes do not move in step
    };
    void DiscoverCameras();
    VirtualCamera* ChooseLive();
    void Transition(VirtualCamera* next);
    Vec3 ShakeOffset(float dt);
    void FindMainCamera();
    class CameraBrain* brain() const;
    void ApplyToMainCamera(const CameraState& state);

    std::vector<Ref<VirtualCamera>> m_cameras;
    Ref<VirtualCamera> m_live;
    Ref<GameObject> m_main;
    CameraBlendDefinition m_defaultBlend;
    // The blend: from a camera that still moves (switched off or not), or from a frozen pose.
    bool m_blending = false;
    Ref<VirtualCamera> m_blendFrom;
    uint64_t m_blendFromStamp = 0;  // tells a camera that came back from one that never left
    CameraState m_blendFromState;
    CameraBlendDefinition m_blend;
    float m_blendElapsed = 0.f;
    CameraState m_base;    // blended, before shakes
    CameraState m_output;  // with shakes
    std::array<ShakeImpulse, MAX_SHAKES> m_shakes{};
    int m_shakeCount = 0;
    uint32_t m_shakeSerial = 0;
    LensCallback m_lens;
    std::vector<std::pair<int, AfterApplyCallback>> m_afterApply;
    int m_nextAfterApplyId = 1;
    uint64_t m_nextStamp = 1;
    bool m_discovered = false;
    bool m_cutRequested = false;
};

}  // namespace engine
