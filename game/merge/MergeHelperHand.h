#pragma once
// The tutorial and hint hand of the merge screen: it drags from one screen point to another, or
// presses on one point, looping until stopped. Points are screen points of the overlay canvas
// (reference pixels, top left, y down). At most one loop runs; starting one stops the last.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

class MergeHelperHand : public engine::Component {
public:
    float m_ScaleSeconds = 0.4f;    // seconds the hand takes to grow in or shrink away
    float m_DragSeconds = 1.f;      // seconds of the hand's drag from one ball to the other
    float m_DragRestSeconds = 1.f;  // seconds between two drags
    float m_PressSeconds = 0.5f;    // seconds of each step of the hand's press on a button

    void TweenBetweenTwoPoints(const engine::Vec2& pos1, const engine::Vec2& pos2);
    void TweenPressOnPoint(const engine::Vec2& pos);
    void StopTween();

    bool isTweening() const { return m_HelperHandSequence.IsActive(); }
    // The sprite the hand shows now.
    const std::string& shownSprite() const;

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // Shows the hand at a point with a scale and the up sprite; returns its transform.
    engine::Transform* ShowAt(const engine::Vec2& pos, float scale);
    void SetSprite(const std::string& sprite);

    engine::Ref<engine::RectTransform> m_HelperHandParent;
    engine::Ref<engine::UIImage> m_HelperHand;
    std::string m_HandUp;
    std::string m_HandPress;
    engine::Sequence m_HelperHandSequence;
    std::string m_shownSprite;
};
