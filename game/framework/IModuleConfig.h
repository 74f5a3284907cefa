#pragma once
// A framework module's configuration asset. Modules that name things offer their lists as
// bindings (see CodeGenerator); the base offers none.
#include <vector>

#include "engine/data/Asset.h"
#include "game/framework/CodeGenerator.h"

namespace Vexlo::Tech {

class IModuleConfig : public engine::Asset {
public:
    virtual std::vector<CodeGenerator::Binding> GetBindings() const { return {}; }
};

}  // namespace Vexlo::Tech
