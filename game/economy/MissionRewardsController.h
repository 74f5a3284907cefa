#pragma once
// The star row of the mission panel: each collected mission flies a star from its card into the
// next box; the fifth star of a set pays the bumper reward (300 coins) and empties the row. The
// stars of the current set are kept in the preference "MissionsCompleted".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Template;
class Transform;
}  // namespace engine
class CoinCollectEffect;
class RewardBoxStar;

class MissionRewardsController : public engine::Component {
public:
    int m_BumperReward = 300;  // coins paid when the star row fills
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;

    // Reads the stars of the current set and lays out the boxes.
    void Setup();
    // A mission was collected: a star flies from `from` into the next box.
    void OnMissionComplete(int missionId, engine::RectTransform* from);

    int missionsCompletedInSet() const { return m_MissionsCompletedInSet; }
    int boxCount() const { return static_cast<int>(m_RewardBoxStars.size()); }
    RewardBoxStar* boxAt(int i) const;
    bool bumperRunning() const { return m_BumperRunning; }

private:
    void FlyStar(int box, engine::RectTransform* from);
    engine::Routine Bumper();
    void ShowLitBoxes();

    int m_MISSIONSTOCOMPLETEFORREWARD = 5;
    engine::Ref<engine::Transform> m_SpawnParent;
    std::vector<engine::Ref<engine::RectTransform>> m_PlaceholderGridPositions;
    engine::AssetRef<engine::Template> m_BoxTemplate;
    engine::Ref<engine::GameObject> m_CloseButton;
    engine::Ref<engine::GameObject> m_ChestRewardAnimator;
    engine::Ref<engine::GameObject> m_BumperRewardTitle;
    engine::Ref<engine::GameObject> m_CoinEffectObject;
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    int m_MissionsCompletedInSet = 0;
    std::vector<engine::Ref<RewardBoxStar>> m_RewardBoxStars;
    bool m_BumperRunning = false;
};
