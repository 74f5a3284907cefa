/*
 * Picks one live virtual camera per frame and writes its pose, blended and shaken, to the main
 * camera object. LateUpdate chooses the clock and calls Step, which updates the enabled cameras,
 * lets ChooseLive pick a winner and hands any change to Transition. m_base holds the pose without
 * shake, and m_output is that pose plus shake; keeping them apart stops a shake from leaking into
 * a later blend. Cameras are held through Ref, so empty entries are tested for and swept out.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

CameraRig::CameraRig() = default;
CameraRig::~CameraRig() = default;

CameraRig* CameraRig::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<CameraRig>() : nullptr;
}

// Null and already listed cameras are ignored, and a listed one keeps its stamp. Registering again
// after Unregister gives a new, higher stamp, which ChooseLive and Transition both rely on.
void CameraRig::Register(VirtualCamera* camera) {
    if (!camera) return;
    for (const Ref<VirtualCamera>& c : m_cameras)
        if (c.Get() == camera) return;
    camera->SetActivationStamp(m_nextStamp++);
    m_cameras.emplace_back(camera);
}

void CameraRig::Unregister(VirtualCamera* camera) {
    std::erase_if(m_cameras, [camera](const Ref<VirtualCamera>& c) { return !c || c.Get() == camera; });
}

void CameraRig::DiscoverCameras() {
    // Cameras enabled before the rig joined the runtime; later ones register themselves.
    m_discovered = true;
    for (VirtualCamera* c : Runtime::Get().FindObjectsOfType<VirtualCamera>())
        if (c->isActiveAndEnabled()) Register(c);
}

CameraBrain* CameraRig::brain() const {
    GameObject* main = m_main.Get();
    return main ? main->GetComponent<CameraBrain>() : nullptr;
}

const CameraBlendDefinition& CameraRig::defaultBlend() const {
    const CameraBrain* b = brain();
    return b ? b->defaultBlend() : m_defaultBlend;
}

// Dividing is fine here because Transition starts a blend only with a time above 0.
float CameraRig::blendProgress() const {
    return m_blending ? std::clamp(m_blendElapsed / m_blend.m_Time, 0.f, 1.f) : 1.f;
}

void CameraRig::LateUpdate() {
    // Must come before brain(), which looks for the component on the object in m_main.
    FindMainCamera();
    const Time& time = Runtime::Get().time();
    const CameraBrain* b = brain();
    Step(b && b->ignoreTimeScale() ? time.unscaledDeltaTime : time.deltaTime);
}

VirtualCamera* CameraRig::ChooseLive() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : m_cameras) {
        VirtualCamera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Highest priority wins, and a tie goes to the latest activation: at equal priority, stamp
        // 5 beats stamp 3.
        if (!best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

// Chooses between a cut, a fresh blend and a blend that starts from the frozen current view.
// m_live changes first, so prev has to be read before it.
void CameraRig::Transition(VirtualCamera* next) {
    VirtualCamera* prev = m_live.Get();
    m_live = next;
    const CameraBlendDefinition& def = defaultBlend();
    // True when the camera being left wins again before the blend away from it has finished.
    const bool returning = m_blending && next && m_blendFrom.Get() == next;
    float blendTime = def.m_Time;
    if (!next || !prev || def.IsCut() || m_cutRequested) {
        // Nothing to blend from (or to): the view cuts, or holds its last pose.
        m_blending = false;
        blendTime = 0.f;
    } else if (returning && next->activationStamp() != m_blendFromStamp) {
        // The camera we were leaving was switched off and on again (a teleport): cut to it.
        m_blending = false;
        blendTime = 0.f;
    } else {
        CameraBlendDefinition blend = def;
        // Going back takes as long as the way out had lasted: a 2 s blend turned round after 0.5 s
        // returns in 0.5 s. The floor keeps the time above 0 for the division in Step.
        if (returning) blend.m_Time = std::max(m_blendElapsed, 1e-3f);  // retrace the way back
        if (m_blending) {
            // Interrupting a blend: start from what is on screen and hold it still.
            m_blendFrom = nullptr;
            m_blendFromState = m_base;
        } else {
            m_blendFrom = prev;
            // Remembered so that a later return can tell whether this camera was activated again
            // in the meantime.
            m_blendFromStamp = prev->activationStamp();
            m_blendFromState = prev->state();
        }
        m_blend = blend;
        m_blendElapsed = 0.f;
        m_blending = true;
        blendTime = blend.m_Time;
    }
    Runtime::Get()
        .events()
        .Write("camera")
        .Str("live", next ? next->gameObject()->name : std::string())
        .Str("from", prev ? prev->gameObject()->name : std::string())
        .Num("blend", blendTime);
}

void CameraRig::Step(float dt) {
    if (!m_discovered) DiscoverCameras();
    FindMainCamera();
    std::erase_if(m_cameras, [](const Ref<VirtualCamera>& c) { return !c; });
    // All enabled cameras update, not just the live one, so a camera that wins this frame already
    // has a current pose.
    for (const Ref<VirtualCamera>& ref : m_cameras)
        if (ref->isActiveAndEnabled()) ref->UpdateCameraState(dt);

    VirtualCamera* next = ChooseLive();
    const bool changed = next != m_live.Get();
    if (changed) Transition(next);
    // Covers a cut requested while the live camera stays the same; Transition handles the other
    // case. The request lasts for one step either way.
    if (m_blending && m_cutRequested) m_blending = false;
    m_cutRequested = false;

    if (VirtualCamera* live = m_live.Get()) {
        if (m_blending) {
            // The frame a blend starts shows where it starts from.
            if (!changed) m_blendElapsed += dt;
            VirtualCamera* from = m_blendFrom.Get();
            if (from) {
                // A camera switched off as the blend began still follows its target while the
                // view leaves it, so a blend away from a moving ball does not lag behind it.
                if (!from->isActiveAndEnabled()) from->UpdateCameraState(dt);
                // Saved each frame, so if the old camera's Ref comes up empty the blend goes on
                // from its last known pose.
                m_blendFromState = from->state();
            }
            const float u = m_blendElapsed / m_blend.m_Time;
            m_base = CameraState::Blend(m_blendFromState, live->state(), m_blend.Evaluate(u));
            if (u >= 1.f) m_blending = false;
        } else {
            m_base = live->state();
        }
    }
    // With no live camera m_base keeps its last value, and ApplyToMainCamera leaves the main
    // camera as it is.
    m_output = m_base;
    // The offset is in camera axes, so the rotation turns it into world space.
    m_output.position += m_base.rotation * ShakeOffset(dt);
    ApplyToMainCamera(m_output);
    // Runs after the pose is written, so callbacks that read the main camera see this frame's
    // view.
    for (size_t i = 0; i < m_afterApply.size(); ++i) m_afterApply[i].second();
}

int CameraRig::AddAfterApply(AfterApplyCallback callback) {
    m_afterApply.emplace_back(m_nextAfterApplyId, std::move(callback));
    return m_nextAfterApplyId++;
}

void CameraRig::RemoveAfterApply(int id) {
    std::erase_if(m_afterApply, [id](const auto& entry) { return entry.first == id; });
}

void CameraRig::Shake(float amplitude, float frequency, float duration) {
    if (duration <= 0.f || amplitude == 0.f) return;
    // Serial 0 reads noise row 0.5, serial 1 row 2.87, so overlapping shakes differ; the rows
    // repeat after 64.
    ShakeImpulse impulse{amplitude, frequency, duration, 0.f,
                         0.5f + 2.37f * static_cast<float>(m_shakeSerial++ % 64)};
    if (m_shakeCount < MAX_SHAKES) {
        m_shakes[m_shakeCount++] = impulse;
        return;
    }
    // Full: the shake closest to its end gives way.
    auto nearlyDone =
        std::min_element(m_shakes.begin(), m_shakes.end(), [](const ShakeImpulse& a, const ShakeImpulse& b) {
            return a.duration - a.elapsed < b.duration - b.elapsed;
        });
    *nearlyDone = impulse;
}

Vec3 CameraRig::ShakeOffset(float dt) {
    Vec3 offset(0.f);
    for (int i = 0; i < m_shakeCount;) {
        ShakeImpulse& s = m_shakes[i];
        s.elapsed += dt;
        if (s.elapsed >= s.duration) {
            // The last shake fills the gap, and i stays put so that the moved one is handled too.
            s = m_shakes[--m_shakeCount];
            continue;
        }
        // Fades linearly, so a shake never stops on a jump.
        const float strength = s.amplitude * (1.f - s.elapsed / s.duration);
        const float x = s.elapsed * s.frequency;
        // Recentres noise from around 0.5 to around 0. With amplitude 0.4, a quarter of the way
        // through, strength is 0.3.
        offset.x += strength * (2.f * PerlinNoise(x, s.row) - 1.f);
        offset.y += strength * (2.f * PerlinNoise(x, s.row + 1.13f) - 1.f);
        ++i;
    }
    return offset;
}

void CameraRig::FindMainCamera() {
    GameObject* main = m_main.Get();
    // The cached object is kept only while it is active and still tagged; otherwise the tag is
    // looked up again.
    if (main && main->activeInHierarchy() && main->CompareTag(MAIN_CAMERA_TAG)) return;
    m_main = Runtime::Get().FindWithTag(MAIN_CAMERA_TAG);
}

void CameraRig::ApplyToMainCamera(const CameraState& state) {
    GameObject* main = m_main.Get();
    if (!main || !m_live) return;
    main->transform()->SetPosition(state.position);
    main->transform()->SetRotation(state.rotation);
    if (m_lens) m_lens(*main, state.fieldOfView);
}

}  // namespace engine
