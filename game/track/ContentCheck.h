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

}  // namespace ContentCheck
