/*
 * Turns compiler type names into readable ones, the short form being cut from the full one.
 */
#include "game/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

std::string FullTypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    return engine::ShortTypeName(FullTypeName(type).c_str());
}

}  // namespace Vexlo::Tech
