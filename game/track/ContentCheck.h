#pragma once
// Refusing a component's field while its content is read: stops with one line naming the file,
// the field and what was expected. Does nothing when the visitor writes or copies a valid value.
#include <string>

#include "engine/data/FieldVisitor.h"

namespace ContentCheck {

inline void Require(engine::FieldVisitor& f, const char* field, bool ok, const std::string& expected) {
    if (!f.reading() || ok) return;
    if (f.EnterField(field)) f.Fail(expected);
    f.Fail(std::string(field) + " to be set: " + expected);
}

// A reference field must be given (the target itself is resolved once the whole tree exists).
inline void RequireRef(engine::FieldVisitor& f, const char* field, const std::string& expected) {
    if (!f.reading()) return;
    if (!f.EnterField(field)) f.Fail(std::string(field) + " to be set: " + expected);
    if (f.IsNull()) f.Fail(expected);
    f.LeaveField();
}

}  // namespace ContentCheck
