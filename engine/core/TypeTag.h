#pragma once
// Casts by a per-type tag. Every most-derived type gets a small dense tag the first time one of
// its objects is asked for it; every (target, base) pair keeps a table from tag to the offset of
// the target subobject, or "not one", filled by a single dynamic_cast per pair. GetComponent,
// GetSubsystem and the UI walk then cost a table read, not a cast that fails into name compares.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

inline constexpr uint32_t NO_TYPE_TAG = UINT32_MAX;

// The dense tag of a most-derived type (stable within a run).
uint32_t TypeTagOf(const std::type_info& type);

// Holds the tag of the object it is part of, worked out on first use (after construction).
class TypeTagged {
public:
    virtual ~TypeTagged() = default;
    uint32_t TypeTag() const {
        if (m_typeTag == NO_TYPE_TAG) m_typeTag = TypeTagOf(typeid(*this));
        return m_typeTag;
    }

private:
    mutable uint32_t m_typeTag = NO_TYPE_TAG;
};

namespace detail {
// Per (target, base): byte offset from the base subobject to the target one, by tag.
class CastTable {
public:
    static constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t NONE = PTRDIFF_MAX;
    std::ptrdiff_t& At(uint32_t tag) {
        if (tag >= m_offsets.size()) m_offsets.resize(tag + 1, UNKNOWN);
        return m_offsets[tag];
    }

private:
    std::vector<std::ptrdiff_t> m_offsets;
};
}  // namespace detail

// dynamic_cast<T*>(from) for a TypeTagged base, answered from the tables after the first time.
template <class T, class From>
T* TagCast(From* from) {
    using Target = std::remove_cv_t<T>;
    using Base = std::remove_cv_t<From>;
    if constexpr (std::is_base_of_v<Target, Base>) {
        return from;
    } else {
        if (!from) return nullptr;
        static detail::CastTable table;
        std::ptrdiff_t& offset = table.At(from->TypeTag());
        auto* base = const_cast<Base*>(from);
        if (offset == detail::CastTable::UNKNOWN) {
            Target* t = dynamic_cast<Target*>(base);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(base) : detail::CastTable::NONE;
        }
        if (offset == detail::CastTable::NONE) return nullptr;
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(base) + offset);
    }
}

}  // namespace engine
