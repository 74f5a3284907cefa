// Installs the practice part of a level build: a practice level must ask for at least one goal,
// no more than the overlay has markers for, and hold at least that many goal targets.
#include <string>

#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "game/framework/BaseGameManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/practice/BonusLevelManager.h"
#include "game/practice/IGoal.h"
#include "game/track/IObstacle.h"

namespace {

// IGoal and IObstacle are unrelated interfaces, so the dynamic_cast crosses from one base of the
// object to the other. It gives null for an obstacle that is no goal, which is then not counted.
int CountGoals(engine::Transform& root) {
    int goals = 0;
    for (IObstacle* obstacle : root.gameObject()->GetComponentsInChildren<IObstacle>(true))
        if (dynamic_cast<IGoal*>(obstacle)) ++goals;
    return goals;
}

// Throws on the first rule broken, in the order request, markers, targets. Asking for 3 with 4
// markers and 2 targets fails at the last check; 5 targets for 3 asked passes, since a surplus is
// allowed.
void CheckPracticeLevel(const HCLevelConfig& level, engine::Transform& root) {
    if (!level.IsPracticeLevel) return;
    const int asked = level.NumberOfInteractionInLevel;
    if (asked < 1)
        throw engine::ContentError(level.assetPath(), "/NumberOfInteractionInLevel",
                                   "at least 1 goal on a practice level, not " + std::to_string(asked));
    auto* gameRoot = Vexlo::Tech::BaseGameManager::Instance();
    // Without a practice manager the marker limit is unknown and skipped, while the target count
    // below is still checked.
    if (const BonusLevelManager* practice = gameRoot ? gameRoot->GetManager<BonusLevelManager>() : nullptr) {
        const int markers = static_cast<int>(practice->m_InLevelPracticeGoalUIs.size());
        if (asked > markers)
            throw engine::ContentError(level.assetPath(), "/NumberOfInteractionInLevel",
                                       "at most " + std::to_string(markers) +
                                           " goals (the practice overlay's markers), not " + std::to_string(asked));
    }
    const int goals = CountGoals(root);
    if (goals < asked)
        throw engine::ContentError(level.assetPath(), "/LevelObjectConfigurations",
                                   "pieces holding at least " + std::to_string(asked) + " goal targets, found " +
                                       std::to_string(goals));
}

// The lambda runs during static initialisation, which adds the check to the hook list without a
// call from elsewhere; the bool only gives it a place to run.
const bool PRACTICE_BUILD_HOOKS_INSTALLED = [] {
    LevelBuildHooks::Get().builtLevelChecks.push_back(CheckPracticeLevel);
    return true;
}();

}  // namespace
