#include "game/levels/LevelListSO.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(LevelListSO)

void LevelListSO::LevelData::Fields(engine::FieldVisitor& f) {
    if (f.reading()) {
        // An entry naming a file that is not there is left out, so the list plays on with the next
        // entry; a file that is there but broken still stops the game with its own error.
        std::string path;
        f("Level", path);
        if (!engine::Runtime::Get().assets().Exists(path)) {
            engine::Log::Warn("level list: '", path, "' is not a level file in the content folder; the entry is skipped");
            return;
        }
    }
    f("Level", Level);
}

void LevelListSO::Fields(engine::FieldVisitor& f) {
    f("LevelDatas", LevelDatas);
    if (!f.reading()) return;
    for (size_t i = 0; i < LevelDatas.size() && MissingEntry.empty(); ++i)
        if (!LevelDatas[i].Level) MissingEntry = "/LevelDatas/" + std::to_string(i) + "/Level";
    std::erase_if(LevelDatas, [](const LevelData& d) { return !d.Level; });
}
