/*
 * Serialises four lists of names and hands them out as named bindings for the enumerations.
 */
#include "game/framework/VexloSDKModuleConfig.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_ASSET(VexloSDKModuleConfig)

void CodeGenerator::Binding::Fields(engine::FieldVisitor& f) {
    f("Name", Name);
    f("Values", Values);
}

void VexloSDKModuleConfig::Fields(engine::FieldVisitor& f) {
    f("Particles", Particles);
    f("Sounds", Sounds);
    f("Events", Events);
    f("TimeConfigs", TimeConfigs);
}

std::vector<CodeGenerator::Binding> VexloSDKModuleConfig::GetBindings() const {
    // The last binding is named "TimeConfig", as the enumeration is, while its serialised field is
    // "TimeConfigs".
    return {{"Particles", Particles}, {"Sounds", Sounds}, {"Events", Events}, {"TimeConfig", TimeConfigs}};
}

}  // namespace Vexlo::Tech
