/*
 * Registers a chest's template and default countdown by name.
 */
#include "game/merge/MergeChestObjectData.h"

#include "engine/data/FieldVisitor.h"

void MergeChestObjectData::Fields(engine::FieldVisitor& f) {
    f("m_MergeObject", m_MergeObject);
    f("m_UnlockTime", m_UnlockTime);
}
