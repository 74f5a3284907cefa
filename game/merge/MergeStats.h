#pragma once
// The data a ball model carries about itself: its title on the stats screen, one fill per stat
// (0 .. 1) and the trail renderer inside the model that follows the ball in play.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/merge/MergeStatEnum.h"

namespace engine {
class TrailRenderer;
}

class MergeStats : public engine::Component {
public:
    struct MergeStat {
        MergeStatEnum StatName = MergeStatEnum::Control;
        float percentageValue = 0.f;  // the bar's fill, 0 .. 1
        void Fields(engine::FieldVisitor& f);
    };

    engine::Ref<engine::TrailRenderer> Trail;
    std::vector<MergeStat> m_MergeStats;
    std::string Title = "Mettalic";

    void Fields(engine::FieldVisitor& f) override;
};
