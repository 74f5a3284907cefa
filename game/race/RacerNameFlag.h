#pragma once
// A racer's name and flag floating over it: placed its offset above the racer when it starts
// following, then drawn each physics step toward twice that height, so it trails its racer.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class RacerNameFlag : public engine::Component {
public:
    // Units per second the flag may move toward its place.
    float m_FollowSpeed = 250.f;

    void Fields(engine::FieldVisitor& f) override;
    void FixedUpdate() override;

    void SetNameAndFlag(const std::string& name, const std::string& flag);
    void StartTargetFollow(engine::Transform* target);

    const std::string& RacerName() const;
    const std::string& FlagSprite() const { return m_FlagSprite; }

    engine::Ref<engine::TextMesh> m_RacerName;
    engine::Ref<engine::SpriteRenderer> m_FlagRenderer;
    float m_OffsetDistance = 1.5f;

private:
    bool m_StartFollowing = false;
    engine::Ref<engine::Transform> m_Target;
    std::string m_FlagSprite;
};
