#pragma once
// The length cursor of a rope on the same object: where along the rope ChangeLength adds or
// removes particles (0 = the first end), so reeling feeds rope out of the right end.
#include "engine/core/Component.h"

namespace engine {

class Rope;

class RopeCursor : public Component {
public:
    // Sets the rope's rest length; any value is accepted (see Rope::ChangeLength).
    void ChangeLength(float length);
    // Position of the cursor along the rope, 0..1 from the first end.
    float cursorMu() const { return m_CursorMu; }
    void SetCursorMu(float mu);
    // True: particles are added and removed on the side of the cursor towards the last end.
    bool direction() const { return m_Direction; }
    void SetDirection(bool towardsLastEnd) { m_Direction = towardsLastEnd; }

    void Fields(FieldVisitor& f) override;
    bool Recyclable() const override { return true; }  // nothing besides its fields

private:
    float m_CursorMu = 0.f;
    bool m_Direction = true;
};

}  // namespace engine
