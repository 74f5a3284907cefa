/*
 * Awake copies m_Configs into a map keyed by camera, and from then on the class works with
 * pointers to the map's entries. The switching methods look up an entry, turn its camera object
 * on, usually turn the old one off, and end in MakeCurrent, which moves m_CurrentCameraConfig and
 * writes the log line. Timed work runs in coroutines that carry the entry or camera they started
 * with. Awake must run before any switch, since the map is empty until then.
 */
#include "game/presentation/CameraSwitcher.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/presentation/CamFollowTarget.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CameraSwitcher)

namespace {
// Falls back to the number when the value has no enum name, so that a bad configured value can
// still be logged.
std::string CameraName(Bindings::Cameras c) {
    const std::string* name = engine::EnumName(c);
    return name ? *name : std::to_string(static_cast<int>(c));
}
}  // namespace

void CameraSwitcher::Config::Fields(engine::FieldVisitor& f) {
    f("VCam", VCam);
    f("Camera", Camera);
    f("DelayedAimDamping", DelayedAimDamping);
}

void CameraSwitcher::Fields(engine::FieldVisitor& f) {
    f("m_Configs", m_Configs);
    f("m_DefaultCam", m_DefaultCam);
    f("m_ShakeAmplitude", m_ShakeAmplitude, 0.f, 1e6f);
    f("m_ShakeFrequency", m_ShakeFrequency, 0.f, 1e6f);
    f("m_ShakeSeconds", m_ShakeSeconds, 0.f, 1e6f);
}

// The pointers are taken only after the map is filled. Map entries keep their address when others
// are added, so they stay valid until the map is cleared. On a duplicate, emplace keeps the first
// entry. The default camera is only recorded as current here; its object is not activated.
void CameraSwitcher::Awake() {
    m_CameraToConfigDict.clear();
    for (const Config& c : m_Configs)
        if (!m_CameraToConfigDict.emplace(c.Camera, c).second)
            engine::Log::Error("CameraSwitcher: ", CameraName(c.Camera), " is configured twice in m_Configs");
    m_DefaultCameraConfig = Entry(m_DefaultCam);
    m_CurrentCameraConfig = m_DefaultCameraConfig;
}

// Returns null after logging when the camera has no entry; callers then leave the view as it is.
const CameraSwitcher::Config* CameraSwitcher::Entry(Bindings::Cameras camera) const {
    auto it = m_CameraToConfigDict.find(camera);
    if (it != m_CameraToConfigDict.end()) return &it->second;
    engine::Log::Error("CameraSwitcher: no m_Configs entry for ", CameraName(camera));
    return nullptr;
}

void CameraSwitcher::SetVCamActive(const Config& config, bool active) {
    if (engine::VirtualCamera* vcam = config.VCam.Get()) vcam->gameObject()->SetActive(active);
}

// Needs a non-null config, because its name is logged. The old entry is saved first so that "from"
// can name it; it is empty on a first switch without a default.
void CameraSwitcher::MakeCurrent(const Config* config) {
    const Config* from = m_CurrentCameraConfig;
    m_CurrentCameraConfig = config;
    engine::Runtime::Get()
        .events()
        .Write("camera")
        .Str("switch", CameraName(config->Camera))
        .Str("from", from ? CameraName(from->Camera) : std::string());
}

void CameraSwitcher::SetCurrentCamera(Bindings::Cameras camera) {
    const Config* next = Entry(camera);
    if (!next) return;
    SetVCamActive(*next, true);
    MakeCurrent(next);
}

Bindings::Cameras CameraSwitcher::CurrentCam() const {
    return m_CurrentCameraConfig ? m_CurrentCameraConfig->Camera : Bindings::Cameras::Default;
}

void CameraSwitcher::SwitchCameraPermanent(Bindings::Cameras camera) {
    if (m_CurrentCameraConfig && m_CurrentCameraConfig->Camera == camera) return;
    SwitchCamSync(camera);
}

void CameraSwitcher::SwitchCamSync(Bindings::Cameras camera) {
    const Config* next = Entry(camera);
    if (!next) return;
    SetVCamActive(*next, true);
    // The new camera is already on, so the two are never both off in between. When the requested
    // camera is already current it must be skipped here, or it would be turned off again.
    if (m_CurrentCameraConfig && m_CurrentCameraConfig != next) SetVCamActive(*m_CurrentCameraConfig, false);
    MakeCurrent(next);
}

void CameraSwitcher::SwitchCameraTemporary(Bindings::Cameras camera, float switchBackAfter) {
    // Asking for the current camera starts no timer either, so no switch back follows.
    if (m_CurrentCameraConfig && m_CurrentCameraConfig->Camera == camera) return;
    // Saved before the switch, which replaces m_CurrentCameraConfig.
    const Config* former = m_CurrentCameraConfig;
    SwitchCamSync(camera);
    if (former) StartCoroutine(SwitchBackAfter(former, switchBackAfter));
}

engine::Routine CameraSwitcher::SwitchBackAfter(const Config* former, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    SetVCamActive(*former, true);
    if (m_CurrentCameraConfig && m_CurrentCameraConfig != former)
        SetVCamActive(*m_CurrentCameraConfig, false);
    MakeCurrent(former);
}

void CameraSwitcher::SwitchCamRoutine(Bindings::Cameras camera) {
    if (const Config* next = Entry(camera)) StartCoroutine(SwitchOverFrames(next));
}

// Frame 0 turns the new camera on at priority 9; two frames later it gets its damping back and
// priority 10; one frame after that the old camera goes off and the new one is recorded. Until
// then CurrentCam still reports the old one.
engine::Routine CameraSwitcher::SwitchOverFrames(const Config* next) {
    engine::Ref<engine::VirtualCamera> vcam = next->VCam;
    // An entry without a camera ends the switch here, with the old camera still on and current.
    if (!vcam) co_return;
    vcam->SetPriority(ROUTINE_STAGING_PRIORITY);
    // Damping is held at 0 only when the entry asks for it and the camera aims the same way as its
    // follow target.
    const bool holdAim =
        next->DelayedAimDamping && vcam->aimMode() == engine::CameraAimMode::SameAsFollowTarget;
    // Read before it is zeroed, since this is the value put back later.
    const float aimDamping = vcam->aimDamping();
    if (holdAim) vcam->SetAimDamping(0.f);
    vcam->gameObject()->SetActive(true);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The camera may have been destroyed during the two frames, so the Ref is tested again before
    // use.
    if (!vcam) co_return;
    if (holdAim) vcam->SetAimDamping(aimDamping);
    vcam->SetPriority(ROUTINE_LIVE_PRIORITY);
    co_await engine::NextFrame{};
    if (m_CurrentCameraConfig && m_CurrentCameraConfig != next) SetVCamActive(*m_CurrentCameraConfig, false);
    MakeCurrent(next);
}

// Only the object is toggled: the current entry stays the same and no "camera" line is logged.
void CameraSwitcher::TeleportCurrentCamera(float teleportTime) {
    if (!m_CurrentCameraConfig) return;
    SetVCamActive(*m_CurrentCameraConfig, false);
    StartCoroutine(ReactivateAfter(m_CurrentCameraConfig, teleportTime));
}

engine::Routine CameraSwitcher::ReactivateAfter(const Config* config, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    SetVCamActive(*config, true);
}

void CameraSwitcher::ShowLiveViewNow() {
    // The follow points move in the frame's late update; until then they stand where the scene
    // put them, at the level start.
    for (CamFollowTarget* follow : engine::Runtime::Get().FindObjectsOfType<CamFollowTarget>()) follow->Follow();
    engine::CameraRig* rig = engine::CameraRig::Find();
    if (!rig) return;
    // The cut comes after the follow points have moved, so the step that follows works from their
    // new places.
    rig->Cut();
    rig->Step(0.f);
}

void CameraSwitcher::ShakeActiveCam() {
    if (!m_CurrentCameraConfig) return;
    engine::VirtualCamera* vcam = m_CurrentCameraConfig->VCam.Get();
    Noise(m_ShakeAmplitude, m_ShakeFrequency, vcam);
    // The shaken camera is handed to the coroutine, so its own gains are reset even if another
    // camera has become current during the shake.
    StartCoroutine(ShakeFor(vcam));
}

engine::Routine CameraSwitcher::ShakeFor(engine::Ref<engine::VirtualCamera> vcam) {
    co_await engine::WaitForSeconds{m_ShakeSeconds};
    Noise(0.f, 0.f, vcam.Get());
}

// Accepts null, which the coroutines rely on when a camera is gone by the time its shake ends.
void CameraSwitcher::Noise(float amplitudeGain, float frequencyGain, engine::VirtualCamera* vcam) {
    if (!vcam) return;
    engine::CameraNoise* noise = vcam->GetComponent<engine::CameraNoise>();
    if (!noise) return;
    noise->SetAmplitudeGain(amplitudeGain);
    noise->SetFrequencyGain(frequencyGain);
}

}  // namespace Vexlo::Tech
