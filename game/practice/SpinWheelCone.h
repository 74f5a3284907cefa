#pragma once
// One segment of the prize wheel: its coin value written on it and its colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine
class SpinWheel;

class SpinWheelCone : public engine::Component {
public:
    float m_SelectNudge = 1.f;  // how far a chosen cone moves out (units)
    float m_SelectSeconds = 0.1f;  // seconds of that move
    // Where the coins come out, from the cone: this far against its right, and along world right.
    float m_SpillBack = 6.f;
    float m_SpillRight = 5.f;  // sideways offset of the coins out of a cone (units)
    void Fields(engine::FieldVisitor& f) override;

    void InitCone(int coinValue, const engine::Vec4& matColor, SpinWheel& spinWheel);
    // The pointer stopped on this cone: it nudges out and the wheel pays its value.
    void OnConeSelected();

    int CoinValue = 0;
    engine::Ref<engine::MeshRenderer> MatRenderer;
    engine::Ref<engine::TextMesh> CoinValueText;

private:
    engine::Ref<SpinWheel> m_SpinWheel;
};
