#pragma once
// Shuffles the multipliers of the bonus row at start: the set of values is the scene's, only
// their order changes per level.
#include <vector>

#include "engine/core/Component.h"

class BonusPlatform;

class BonusRandomiser : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    // A forward Fisher-Yates shuffle in place, drawing from the engine's random.
    static void RandomisePlatforms(std::vector<int>& ts);

    std::vector<engine::Ref<BonusPlatform>> m_Platforms;

private:
    std::vector<int> m_Values;
};
