#pragma once
// A set of the 32 physics layers, as a bit mask: bit n stands for layer n. Queries take one to
// choose which colliders they see; content writes it as an integer.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
    static constexpr uint32_t ALL = 0xffffffffu;
    static constexpr int LAYER_COUNT = 32;

    uint32_t value = ALL;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && (value >> layer) & 1u;
    }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? LayerMask(1u << layer) : LayerMask(0u);
    }

    // Layer numbers by the names in the physics settings; -1 / "" when unknown.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names are skipped).
    static LayerMask GetMask(std::initializer_list<std::string> names);

    template <class V>
    void VisitWith(V& f) {
        int64_t bits = value;
        f.Value(bits);
        value = static_cast<uint32_t>(bits);
    }
};

}  // namespace engine
