#pragma once
// One chest template and its default countdown.
#include "engine/data/Assets.h"

class MergeChestObjectData {
public:
    engine::AssetRef<engine::Template> m_MergeObject;
    // Default countdown in seconds, used only when a chest asks for the default.
    int m_UnlockTime = 0;

    void Fields(engine::FieldVisitor& f);
};
