#pragma once
// An ordered list of level descriptions: level number n plays entry n (from 1) once the number
// has been looped into the list.
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/levels/ILevelConfig.h"

class LevelListSO : public engine::Asset {
public:
    struct LevelData {
        engine::AssetRef<ILevelConfig> Level;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;

    std::vector<LevelData> LevelDatas;
    // JSON path of the first entry naming a file that is not there (skipped), or empty.
    std::string MissingEntry;
};
