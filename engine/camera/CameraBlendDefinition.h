#pragma once
// How the rig moves from one live virtual camera to the next: an ease curve over a time.
namespace engine {

class FieldVisitor;

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle m_Style = CameraBlendStyle::EaseInOut;
    float m_Time = 2.f;  // seconds; 0 cuts

    void Fields(FieldVisitor& f);
    bool IsCut() const { return m_Style == CameraBlendStyle::Cut || m_Time <= 0.f; }
    // The blend weight of the new camera at progress u in [0, 1] (clamped).
    float Evaluate(float u) const;
};

}  // namespace engine
