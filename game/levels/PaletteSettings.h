#pragma once
// Which material property each palette label drives: a label names a shared material and the
// property on it, separately for colours, textures and floats.
#include <string>
#include <vector>

#include "engine/data/Asset.h"

class PaletteSettings : public engine::Asset {
public:
    struct MaterialConfig {
        std::string Label;
        std::string Material;  // content path of the shared material
        std::string ShaderFieldName;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;

    std::vector<MaterialConfig> colorConfig;
    std::vector<MaterialConfig> textureConfig;
    std::vector<MaterialConfig> floatConfig;
};
