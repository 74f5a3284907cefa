#pragma once
// Keeps hand-placed belt followers where they stand: each child follower starts at the percent of
// its spline nearest to it instead of at the spline's start.
#include "engine/core/Component.h"

class ConveyorFix : public engine::Component {
public:
    void Awake() override;
    void Fix();

    bool m_FixOnAwake = false;
    void Fields(engine::FieldVisitor& f) override;
};
