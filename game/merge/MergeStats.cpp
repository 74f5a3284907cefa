#include "game/merge/MergeStats.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"

ENGINE_COMPONENT(MergeStats)

void MergeStats::MergeStat::Fields(engine::FieldVisitor& f) {
    f("StatName", StatName);
    f("percentageValue", percentageValue);
}

void MergeStats::Fields(engine::FieldVisitor& f) {
    f("Trail", Trail);
    f("m_MergeStats", m_MergeStats);
    f("Title", Title);
}
