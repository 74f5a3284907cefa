/*
 * Maps a ball model's stats to named data fields, and can read them straight from a template's
 * JSON tree. ReadFromTemplate finds the component entry and runs the same Fields method over it,
 * so both routes share one set of keys.
 */
#include "game/merge/MergeStats.h"

#include <nlohmann/json.hpp>

#include "engine/data/FieldVisitor.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"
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

bool MergeStats::ReadFromTemplate(const engine::Template& tpl, MergeStats& into) {
    const nlohmann::json& root = tpl.tree();
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return false;
    for (size_t i = 0; i < components->size(); ++i) {
        const nlohmann::json& c = (*components)[i];
        // Entries that are not objects or have another type are passed over; the first match wins.
        if (!c.is_object() || c.value("type", std::string()) != "MergeStats") continue;
        // The path names the entry's place in the file: the third component gives "/components/2".
        engine::JsonReader reader(c, tpl.file(), "/components/" + std::to_string(i));
        into.Fields(reader);
        return true;
    }
    return false;
}
