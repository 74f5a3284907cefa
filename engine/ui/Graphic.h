#pragma once
// Base of everything a canvas draws (images, text): a colour and whether it catches touches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/UIChanges.h"
#include "engine/ui/Rect.h"

namespace engine {

class UIDrawBuilder;

class Graphic : public Component {
public:
    const Vec4& color() const { return m_Color; }
    void SetColor(const Vec4& c) { m_Color = c; }
    void SetAlpha(float a) { m_Color.w = a; }
    // Catches touches for buttons and the over-UI test.
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) {
        m_RaycastTarget = on;
        NoteUIChange(this);
    }
    // A multiplier a Button sets for its pressed or disabled look.
    const Vec4& stateTint() const { return m_stateTint; }
    void SetStateTint(const Vec4& t) { m_stateTint = t; }

    // Adds this graphic's triangles for its rect (local units); tint is the canvas groups' alpha.
    virtual void Populate(UIDrawBuilder& builder, const Rect& rect, const Vec4& tint) = 0;

    void Fields(FieldVisitor& f) override;
    void Recycle() override { m_stateTint = Vec4(1.f); }

protected:
    Vec4 m_Color{1.f};
    bool m_RaycastTarget = true;
    Vec4 m_stateTint{1.f};
};

}  // namespace engine
