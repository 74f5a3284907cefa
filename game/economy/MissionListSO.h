#pragma once
// A list of mission templates (a configuration asset): the starting missions or the pool that
// replacements are drawn from.
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

class MissionListSO : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& f) override;

    std::vector<engine::AssetRef<engine::Template>> Missions;
};
