#include "engine/core/NameGenerator.h"

#include "engine/core/Random.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_ASSET(NameGenerator)

void NameGenerator::Fields(FieldVisitor& f) {
    f("firstParts", firstParts);
    f("secondParts", secondParts);
    f("separator", separator);
}

void NameGenerator::OnLoaded() {
    if (firstParts.empty()) throw ContentError(assetPath(), "/firstParts", "at least one name part");
}

size_t NameGenerator::DistinctNames() {
    // Two pairs of parts can spell one name ("Jun" + "oGT", "Juno" + "GT"), so the pool is
    // counted by the names themselves; counted again whenever the lists change size.
    if (m_countedFor.first != firstParts.size() || m_countedFor.second != secondParts.size()) {
        std::set<std::string> names;
        for (const std::string& a : firstParts) {
            if (secondParts.empty()) names.insert(a);
            for (const std::string& b : secondParts) names.insert(a + separator + b);
        }
        m_distinct = names.size();
        m_countedFor = {firstParts.size(), secondParts.size()};
    }
    return m_distinct;
}

std::string NameGenerator::Next(Random& random) {
    if (firstParts.empty()) return "Racer";
    // Every name used: the pool starts over (counting pairs instead of names hung the game once
    // two pairs spelt one name).
    if (m_used.size() >= DistinctNames()) m_used.clear();
    for (;;) {
        std::string name = firstParts[static_cast<size_t>(random.Range(0, static_cast<int>(firstParts.size())))];
        if (!secondParts.empty())
            name += separator + secondParts[static_cast<size_t>(random.Range(0, static_cast<int>(secondParts.size())))];
        if (m_used.insert(name).second) return name;
    }
}

}  // namespace engine
