#pragma once
// One standard object level: the ball model of that level (it carries a MergeStats component)
// and whether it closes a progress stage.
#include "engine/data/Assets.h"

class MergeObjectData {
public:
    engine::AssetRef<engine::Template> m_MergeObject;
    // The first template with this flag sets the length of a progress stage.
    bool m_IsProgressCheckPoint = false;

    void Fields(engine::FieldVisitor& f);
};
