/*
 * Builds a rope, a line and a cursor on the component's own object in Awake and keeps references
 * to them. Rope and line start disabled, and nothing here enables them. DetachHook returns them to
 * that state and clears the blueprint flag.
 */
#include "game/ball/BallRope.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"

ENGINE_COMPONENT(BallRope)

void BallRope::Fields(engine::FieldVisitor& f) {
    f("hookAttachment", hookAttachment);
    f("m_Mass", m_Mass);
    f("character", character);
    f("hookExtendRetractSpeed", hookExtendRetractSpeed);
    f("material", material);
    f("section", section);
    f("m_Resolution", m_Resolution, 0.f, 1e6f);
    f("m_MaxBending", m_MaxBending, 0.f, 1e6f);
}

void BallRope::Awake() {
    engine::Rope* rope = gameObject()->AddComponent<engine::Rope>();
    // No layout yet: an empty rope neither simulates nor draws.
    rope->SetEnabled(false);
    rope->SetThickness(section);
    Rope = rope;
    engine::LineRenderer* line = gameObject()->AddComponent<engine::LineRenderer>();
    line->material = material;
    // The line takes its width from the same section as the rope's thickness; keep the two in
    // step.
    line->startWidth = line->endWidth = section;
    line->SetEnabled(false);
    ropeRenderer = line;
    engine::RopeCursor* cursor = gameObject()->AddComponent<engine::RopeCursor>();
    cursor->SetCursorMu(0.f);
    cursor->SetDirection(true);
    Cursor = cursor;
}

void BallRope::DetachHook() {
    // Rope is null until Awake has run, so an earlier call changes nothing.
    if (!Rope) return;
    blueprint = false;
    Rope->SetEnabled(false);
    if (ropeRenderer) ropeRenderer->SetEnabled(false);
}
