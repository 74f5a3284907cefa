/*
 * Keeps a simulated rope tied to two ends and lets callers change its length or tear it. Awake
 * sorts the object's attachments into one slot per rope end, and PinEnds relies on that order to
 * give each end its own target. Length changes build on the current rest length and go through
 * SetRestLength, while LateUpdate copies the resulting particles to the line.
 */
#include "game/ball/RopeLink.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopeCursor.h"

void RopeLink::Fields(engine::FieldVisitor& f) {
    f("m_Attachment1", m_Attachment1);
    f("m_Attachment2", m_Attachment2);
    f("m_Att1Transform", m_Att1Transform);
    f("m_Att2Transform", m_Att2Transform);
    f("m_Rope", m_Rope);
    f("m_RopeCursor", m_RopeCursor);
    f("m_MeshRenderer", m_MeshRenderer);
    f("IsRopeBroken", IsRopeBroken);
    f("m_IsHooked", m_IsHooked);
    f("m_GanglingRopeLength", m_GanglingRopeLength, 0.f, 1e6f);
}

void RopeLink::Awake() {
    // Both attachments sit on the rope's own object, so content cannot tell them apart by path:
    // each takes the one pinning its end.
    for (const auto& component : gameObject()->components()) {
        auto* a = engine::TagCast<engine::RopeAttachment>(component.get());
        if (!a) continue;
        engine::Ref<engine::RopeAttachment>& slot =
            a->end() == engine::RopeEnd::First ? m_Attachment1 : m_Attachment2;
        // A slot that already holds an attachment for the right end is kept, so of two duplicates
        // the first one found stays. A slot filled with an attachment for the other end is
        // replaced.
        if (!slot || slot->end() != a->end()) slot = a;
    }
}

void RopeLink::Recycle() {
    // Only the two ends are dropped here; PinEnds stores new ones when the rope is next attached.
    m_Source = nullptr;
    m_Destination = nullptr;
}

engine::Rope* RopeLink::Rope() const {
    return m_Rope.Get();
}
engine::RopeCursor* RopeLink::RopeCursor() const {
    return m_RopeCursor.Get();
}

void RopeLink::PinEnds(engine::Transform* source, engine::Transform* destination) {
    m_Source = source;
    m_Destination = destination;
    // The attachment points move before the targets are set, so they already sit on the ends by
    // then. A null end skips the move but is still passed on as the target.
    if (m_Att1Transform && source) m_Att1Transform->SetPosition(source->position());
    if (m_Att2Transform && destination) m_Att2Transform->SetPosition(destination->position());
    if (m_Attachment1) m_Attachment1->SetTarget(source);
    if (m_Attachment2) m_Attachment2->SetTarget(destination);
    // The rope's particles keep out of the ball they hang from.
    if (m_Rope && source)
        if (auto* c = source->gameObject()->GetComponent<engine::Collider>()) m_Rope->AddCollider(c);
}

float RopeLink::restLength() const {
    return m_Rope ? m_Rope->restLength() : 0.f;
}

void RopeLink::SetRestLength(float length) {
    // The cursor takes precedence; the rope is resized directly only when there is no cursor.
    if (m_RopeCursor)
        m_RopeCursor->ChangeLength(length);
    else if (m_Rope)
        m_Rope->ChangeLength(length);
}

void RopeLink::BreakRope() {
    // Set before the rope is checked, so a link without a rope also counts as broken.
    IsRopeBroken = true;
    if (!m_Rope) return;
    // The rope rebuilds its constraints from the elements itself once one is torn.
    const int element = m_Rope->elementCount() / 2;
    // Measured before the tear, so the log gets the length of the whole rope.
    const float length = m_Rope->CalculateLength();
    m_Rope->Tear(element);
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("rope")
            .Str("result", "tear")
            .Str("object", gameObject()->name)
            .Num("element", element)
            .Num("length", length)
            .Vec("pos", m_Source ? m_Source->position() : transform()->position());
}

void RopeLink::AddExtraLength(float length) {
    SetRestLength(restLength() + length);
}

void RopeLink::AddGanglingRopeLength() {
    AddExtraLength(m_GanglingRopeLength);
}

void RopeLink::LateUpdate() {
    engine::LineRenderer* line = m_MeshRenderer.Get();
    // A line switched off by HideRopeMesh skips the copy, while the rope itself is left running.
    if (!line || !line->enabled() || !m_Rope) return;
    // assign() reuses the line's buffer once it has grown to the rope's particle count.
    const auto& points = m_Rope->particlePositions();
    line->positions.assign(points.begin(), points.end());
}
