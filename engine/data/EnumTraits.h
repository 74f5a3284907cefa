/*
 * Maps enum values to their names and back through a table that ENGINE_ENUM generates for each
 * listed enum. The macro specializes EnumTraits, and both lookups scan its entries from the front.
 */
#pragma once
// Names of enum members, so content and saves store enums by member name.
//   ENGINE_ENUM(Bindings::Sounds, BallShoot, HookHit, GlassBreak)
// lists members in declaration order with their values taken from the enum itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The fallback for enums that were not listed. It has no Entries(), so the lookups below don't
// compile for them; generic code can test known first.
template <class E>
struct EnumTraits {
    static constexpr bool known = false;
};

// Null when the value is not listed. If two members share a value, the first listed gives the
// name. The pointer stays valid because the table is a static.
template <class E>
const std::string* EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::Entries())
        if (v == value) return &name;
    return nullptr;
}

// Matches the exact spelling, case included; out is left untouched when nothing matches.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [n, v] : EnumTraits<E>::Entries())
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

namespace detail {
std::vector<std::string> SplitEnumNames(const char* text);
}

}  // namespace engine

// Names and values are paired by position, so each argument must be a plain member name. The table
// is built on the first call to Entries().
#define ENGINE_ENUM(E, ...)                                                                     \
    template <>                                                                                 \
    struct engine::EnumTraits<E> {                                                              \
        static constexpr bool known = true;                                                     \
        static const std::vector<std::pair<std::string, E>>& Entries() {                       \
            static const std::vector<std::pair<std::string, E>> entries = [] {                  \
                using enum E;                                                                   \
                const E values[] = {__VA_ARGS__};                                               \
                const auto names = engine::detail::SplitEnumNames(#__VA_ARGS__);                \
                std::vector<std::pair<std::string, E>> out;                                     \
                for (size_t i = 0; i < names.size(); ++i) out.emplace_back(names[i], values[i]); \
                return out;                                                                     \
            }();                                                                                \
            return entries;                                                                     \
        }                                                                                       \
    };
