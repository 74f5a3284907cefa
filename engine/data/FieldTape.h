#pragma once
// A component's fields kept as a flat list of values, to be put back later without content
// files: Record runs its Fields() as a writer, Play runs them again as a reader fed from the list.
// Pooled objects keep the fields they were built with this way. References to objects of the
// same tree are kept by their place in `tree`, so they point at the same objects when played
// back. Playing back allocates nothing once the fields have held the same values before (their
// strings and arrays keep their storage). Maps and sets are not kept (Record answers false).
// A field that Fields() reads a second time only to check it (the check passed when the values
// were first read) is entered again without a value: it keeps what it holds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

class FieldTape {
public:
    // Appends `c`'s fields; false when they hold something a tape does not keep.
    bool Record(Component& c, const std::vector<Object*>& tree);
    // Sets `c`'s fields from the entries Record appended for it, starting at `at` (moved on).
    void Play(Component& c, const std::vector<Object*>& tree, size_t& at) const;
    size_t size() const { return m_entries.size(); }

    struct Entry {
        // Field (its name in `s`) and Leave bracket a field's value, Element starts an array's
        // element, End ends a component's fields: a field read again is told from the next one.
        enum class Kind { Bool, Int, Double, Float, String, Color, Null, Array, Ref, Asset, Field, Leave, Element, End };
        Kind kind = Kind::Null;
        bool b = false;
        int64_t i = 0;  // Int; Array: the count; Ref: the place in the tree (-1: `outside`)
        double d = 0.0;
        float f = 0.f;
        Vec4 color{0.f};
        std::string s;
        Ref<Object> outside;
        std::shared_ptr<void> asset;
    };

private:
    std::vector<Entry> m_entries;
};

}  // namespace engine
