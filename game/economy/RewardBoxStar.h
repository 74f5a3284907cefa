#pragma once
// One box of the mission star row: empty, or lit with its star.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"

namespace engine {
class GameObject;
class RectTransform;
class Template;
}  // namespace engine

class RewardBoxStar : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    void SetLit(bool lit);
    bool lit() const;
    engine::RectTransform* GetStarRectTransform() const;

    engine::Ref<engine::GameObject> m_Star;
    engine::Ref<engine::GameObject> m_BGInactive;
    engine::Ref<engine::GameObject> m_BGActive;
    engine::AssetRef<engine::Template> m_FlyingStarTemplate;
};
