/*
 * Passes a progress stage's icon path to the field visitor.
 */
#include "game/merge/MergeVisualData.h"

#include "engine/data/FieldVisitor.h"

void MergeVisualData::Fields(engine::FieldVisitor& f) {
    f("m_ProgressImage", m_ProgressImage);
}
