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

std::string NameGenerator::Next(Random& random) {
    if (firstParts.empty()) return "Racer";
    const size_t combos = firstParts.size() * std::max<size_t>(1, secondParts.size());
    if (m_used.size() >= combos) m_used.clear();
    for (;;) {
        std::string name = firstParts[static_cast<size_t>(random.Range(0, static_cast<int>(firstParts.size())))];
        if (!secondParts.empty())
            name += separator + secondParts[static_cast<size_t>(random.Range(0, static_cast<int>(secondParts.size())))];
        if (m_used.insert(name).second) return name;
    }
}

}  // namespace engine
