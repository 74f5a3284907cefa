#include "engine/core/TypeTag.h"

#include <unordered_map>

namespace engine {

uint32_t TypeTagOf(const std::type_info& type) {
    // Keyed by the type_info's address: one per type in a statically linked program; a second
    // one for the same type would only cost a second tag.
    static std::unordered_map<const std::type_info*, uint32_t> tags;
    auto [it, added] = tags.try_emplace(&type, static_cast<uint32_t>(tags.size()));
    return it->second;
}

}  // namespace engine
