#pragma once
// Names the scene's virtual cameras by Bindings::Cameras and switches between them by turning
// their objects on and off; the camera rig blends to whichever active one ranks highest. Every
// switch goes to the event log as a "camera" line with "switch" (the new camera) and "from".
#include <map>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/Bindings.h"
#include "game/framework/SingletonMB.h"

namespace engine {
class VirtualCamera;
}

namespace Vexlo::Tech {

class CameraSwitcher : public SingletonMB<CameraSwitcher> {
public:
    static constexpr int ROUTINE_STAGING_PRIORITY = 9;
    static constexpr int ROUTINE_LIVE_PRIORITY = 10;
    float m_ShakeAmplitude = 0.4f;  // size of a hit's camera shake (units)
    float m_ShakeFrequency = 20.f;  // shakes per second
    float m_ShakeSeconds = 0.3f;  // length of the shake
    struct Config {
        engine::Ref<engine::VirtualCamera> VCam;
        Bindings::Cameras Camera = Bindings::Cameras::Default;
        // Aim without lag while the camera takes over, then with its own damping.
        bool DelayedAimDamping = false;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Activates that camera and makes it current without deactivating the previous one.
    void SetCurrentCamera(Bindings::Cameras camera);
    // The current camera; Default when there is none.
    Bindings::Cameras CurrentCam() const;
    bool HasCurrentCamera() const { return m_CurrentCameraConfig != nullptr; }
    // Switches unless `camera` is already current.
    void SwitchCameraPermanent(Bindings::Cameras camera);
    // Activates the new camera, deactivates the current one, makes the new one current.
    void SwitchCamSync(Bindings::Cameras camera);
    // Switches, and after switchBackAfter seconds of real time switches back.
    void SwitchCameraTemporary(Bindings::Cameras camera, float switchBackAfter);
    // A switch spread over three frames (staging priority, aim damping held at 0 meanwhile).
    void SwitchCamRoutine(Bindings::Cameras camera);
    // Cuts the view to where the current camera now is: off, and on again after teleportTime
    // seconds of real time.
    void TeleportCurrentCamera(float teleportTime);
    // The view cuts to the live camera at once, on the ball where it is now: for a level built
    // around a ball that does not stand at its start, before its first frame is drawn.
    void ShowLiveViewNow();
    // A short strong wobble of the current camera.
    void ShakeActiveCam();
    // Sets the noise gains of `vcam` when it has a noise component.
    static void Noise(float amplitudeGain, float frequencyGain, engine::VirtualCamera* vcam);

    std::vector<Config> m_Configs;

private:
    const Config* Entry(Bindings::Cameras camera) const;
    static void SetVCamActive(const Config& config, bool active);
    void MakeCurrent(const Config* config);
    engine::Routine SwitchBackAfter(const Config* former, float seconds);
    engine::Routine SwitchOverFrames(const Config* next);
    engine::Routine ReactivateAfter(const Config* config, float seconds);
    engine::Routine ShakeFor(engine::Ref<engine::VirtualCamera> vcam);

    Bindings::Cameras m_DefaultCam = Bindings::Cameras::Default;
    std::map<Bindings::Cameras, Config> m_CameraToConfigDict;
    const Config* m_DefaultCameraConfig = nullptr;
    const Config* m_CurrentCameraConfig = nullptr;
};

}  // namespace Vexlo::Tech
