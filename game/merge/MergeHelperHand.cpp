/*
 * Plays the hand's looping animations as tween sequences on one UI rect. Both tween methods take
 * the same path: StopTween ends the running loop, ShowAt places and activates the hand, and a new
 * sequence goes into m_HelperHandSequence. Sprite changes pass through SetSprite, so m_shownSprite
 * follows what the image was last told to show.
 */
#include "game/merge/MergeHelperHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(MergeHelperHand)

void MergeHelperHand::Fields(engine::FieldVisitor& f) {
    f("m_HelperHandParent", m_HelperHandParent);
    f("m_HelperHand", m_HelperHand);
    f("m_HandUp", m_HandUp);
    f("m_HandPress", m_HandPress);
    f("m_ScaleSeconds", m_ScaleSeconds, 0.f, 1e6f);
    f("m_DragSeconds", m_DragSeconds, 0.f, 1e6f);
    f("m_DragRestSeconds", m_DragRestSeconds, 0.f, 1e6f);
    f("m_PressSeconds", m_PressSeconds, 0.f, 1e6f);
}

void MergeHelperHand::StopTween() {
    // With no active sequence the hand is left untouched, so a second stop does nothing.
    if (!m_HelperHandSequence.IsActive()) return;
    m_HelperHandSequence.Kill();
    m_HelperHandSequence = engine::Sequence();
    if (engine::RectTransform* hand = m_HelperHandParent.Get()) hand->gameObject()->SetActive(false);
}

const std::string& MergeHelperHand::shownSprite() const {
    return m_shownSprite;
}

void MergeHelperHand::SetSprite(const std::string& sprite) {
    // The name is stored even when there is no image, so shownSprite() reports the last request
    // either way.
    m_shownSprite = sprite;
    if (engine::UIImage* image = m_HelperHand.Get()) image->SetSpritePath(sprite);
}

engine::Transform* MergeHelperHand::ShowAt(const engine::Vec2& pos, float scale) {
    engine::RectTransform* hand = m_HelperHandParent.Get();
    // Null tells the callers to build no sequence. They have called StopTween by then, so no old
    // loop keeps running.
    if (!hand) return nullptr;
    hand->gameObject()->SetActive(true);
    hand->SetPosition(pos);
    hand->transform()->SetLocalScale(engine::Vec3(scale));
    SetSprite(m_HandUp);
    return hand->transform();
}

void MergeHelperHand::TweenBetweenTwoPoints(const engine::Vec2& pos1, const engine::Vec2& pos2) {
    StopTween();
    engine::Transform* t = ShowAt(pos1, 0.f);
    if (!t) return;
    // The callbacks run long after this method returns, so they hold Refs and check them on each
    // run instead of keeping raw pointers.
    engine::Ref<MergeHelperHand> self(this);
    engine::Ref<engine::RectTransform> rect = m_HelperHandParent;
    auto drag = engine::Tweens::To([rect] { return rect.Get() ? rect.Get()->position() : engine::Vec2(0.f); },
                                   [rect](engine::Vec2 p) {
                                       if (engine::RectTransform* r = rect.Get()) r->SetPosition(p);
                                   },
                                   pos2, m_DragSeconds);
    m_HelperHandSequence = engine::Tweens::NewSequence();
    // With the default times one pass takes 2.8 s: 0.4 growing, 1 dragging, 0.4 shrinking and 1
    // resting while the hand is at scale 0.
    m_HelperHandSequence.Append(engine::Tweens::Scale(t, 1.f, m_ScaleSeconds))
        .AppendCallback([self] {
            if (MergeHelperHand* h = self.Get()) h->SetSprite(h->m_HandPress);
        })
        .Append(drag)
        .AppendCallback([self] {
            if (MergeHelperHand* h = self.Get()) h->SetSprite(h->m_HandUp);
        })
        .Append(engine::Tweens::Scale(t, 0.f, m_ScaleSeconds))
        .AppendInterval(m_DragRestSeconds)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(t);
}

void MergeHelperHand::TweenPressOnPoint(const engine::Vec2& pos) {
    StopTween();
    // ShowAt already sets scale 1, so the first Scale step moves nothing and acts as a wait before
    // the first press.
    engine::Transform* t = ShowAt(pos, 1.f);
    if (!t) return;
    engine::Ref<MergeHelperHand> self(this);
    auto press = [self] {
        if (MergeHelperHand* h = self.Get()) h->SetSprite(h->m_HandPress);
    };
    auto up = [self] {
        if (MergeHelperHand* h = self.Get()) h->SetSprite(h->m_HandUp);
    };
    m_HelperHandSequence = engine::Tweens::NewSequence();
    // One pass presses twice. By default it takes 0.4 s of waiting, three steps of 0.5 s, 0.4 s of
    // shrinking and a last 0.5 s hidden, 2.8 s together.
    m_HelperHandSequence.Append(engine::Tweens::Scale(t, 1.f, m_ScaleSeconds))
        .AppendCallback(press)
        .AppendInterval(m_PressSeconds)
        .AppendCallback(up)
        .AppendInterval(m_PressSeconds)
        .AppendCallback(press)
        .AppendInterval(m_PressSeconds)
        .AppendCallback(up)
        .Append(engine::Tweens::Scale(t, 0.f, m_ScaleSeconds))
        .AppendInterval(m_PressSeconds)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(t);
}

void MergeHelperHand::OnDestroy() {
    StopTween();
}
