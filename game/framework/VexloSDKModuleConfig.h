#pragma once
// The framework module's configuration: the designer's lists of particle, sound, event and
// slow-motion preset names from which the matching Bindings enumerations are written.
#include <string>
#include <vector>

#include "game/framework/IModuleConfig.h"

namespace Vexlo::Tech {

class VexloSDKModuleConfig : public IModuleConfig {
public:
    void Fields(engine::FieldVisitor& f) override;
    // "Particles", "Sounds", "Events" and "TimeConfig", in that order.
    std::vector<CodeGenerator::Binding> GetBindings() const override;

    std::vector<std::string> Particles;
    std::vector<std::string> Sounds;
    std::vector<std::string> Events;
    std::vector<std::string> TimeConfigs;
};

}  // namespace Vexlo::Tech
