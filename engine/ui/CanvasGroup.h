#pragma once
// Fades and gates a UI subtree: alpha multiplies down the tree, and interactable or
// blocks-raycasts off turns every element below it off for buttons or for touches.
#include "engine/core/Component.h"
#include "engine/core/UIChanges.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = a; }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on) {
        m_Interactable = on;
        NoteUIChange(this);
    }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) {
        m_BlocksRaycasts = on;
        NoteUIChange(this);
    }

    void Fields(FieldVisitor& f) override;

private:
    float m_Alpha = 1.f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace engine
