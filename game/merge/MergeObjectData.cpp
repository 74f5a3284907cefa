/*
 * Lists one level's model reference and checkpoint flag for the field visitor.
 */
#include "game/merge/MergeObjectData.h"

#include "engine/data/FieldVisitor.h"

void MergeObjectData::Fields(engine::FieldVisitor& f) {
    f("m_MergeObject", m_MergeObject);
    f("m_IsProgressCheckPoint", m_IsProgressCheckPoint);
}
