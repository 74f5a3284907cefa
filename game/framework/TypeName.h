#pragma once
// Readable class names for logs and the event log ("Vexlo::Tech::EventManager", "BallIdleState"),
// from the compiler's type information.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Vexlo::Tech {

// The full class name, namespaces included.
std::string FullTypeName(std::type_index type);
// The class name without namespaces.
std::string ShortTypeName(std::type_index type);

template <class T>
const std::string& ClassName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace Vexlo::Tech
