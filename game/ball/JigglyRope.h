#pragma once
// The visible rope of the player's shot: a slack rope that follows the pulling rope's ends and
// pulls nothing. It flies out loose and tightens a little once the hook is out.
#include "engine/core/Routine.h"
#include "game/ball/RopeLink.h"

class JigglyRope : public RopeLink {
public:
    void Fields(engine::FieldVisitor& f) override;
    float m_TightenDelay = 0.7f;  // game seconds after the attach
    float m_TightenLength = 2.f;  // slack taken back then

    // Pins the rope from source to destination with ropeLengthToAdd of slack, then tightens.
    void AttachTo(engine::Transform* source, engine::Transform* destination, float ropeLengthToAdd);
    // Rest length - length; the rope simulation decides what a negative length means.
    void RemoveExtraLength(float length);

    bool Recyclable() const override { return true; }  // nothing besides RopeLink's state

private:
    engine::Routine TightenLater();
};
