#pragma once
// The rope kit an AI ball carries: a rope with its cursor and line, built at creation but given
// no particle layout, so it stays empty and undrawn; the AI ball only ever empties it.
#include "engine/core/Component.h"
#include "engine/data/Assets.h"

namespace engine {
class Collider;
class LineRenderer;
class Material;
class Rope;
class RopeCursor;
}  // namespace engine

class BallRope : public engine::Component {
public:
    float m_Resolution = 0.5f;  // rope particles per unit of length
    float m_MaxBending = 0.02f;  // how far the rope may bend between particles
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Drops the rope's layout and stops drawing it.
    void DetachHook();

    engine::Rope* rope() const { return Rope.Get(); }

    engine::Ref<engine::Collider> hookAttachment;
    float m_Mass = 0.2f;
    engine::Ref<engine::Collider> character;
    float hookExtendRetractSpeed = 2.f;
    engine::AssetRef<engine::Material> material;
    float section = 0.05f;   // rope diameter, world units
    bool blueprint = false;  // true while the rope has a particle layout
    engine::Ref<engine::LineRenderer> ropeRenderer;
    engine::Ref<engine::Rope> Rope;
    engine::Ref<engine::RopeCursor> Cursor;
};
