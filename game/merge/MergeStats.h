#pragma once
// The data a ball model carries about itself: its title on the stats screen, one fill per stat
// (0 .. 1) and the trail renderer inside the model that follows the ball in play.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/merge/MergeStatEnum.h"

namespace engine {
class Template;
class TrailRenderer;
}  // namespace engine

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

    // Fills `into` from the MergeStats of a model template's root without building the model
    // (the trail stays unset); false when the template's root carries none.
    static bool ReadFromTemplate(const engine::Template& tpl, MergeStats& into);

    void Fields(engine::FieldVisitor& f) override;
};
