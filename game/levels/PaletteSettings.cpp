/*
 * Binds the fields of the palette settings asset to the names they have in content, with three
 * lists that share one entry layout.
 */
#include "game/levels/PaletteSettings.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(PaletteSettings)

void PaletteSettings::MaterialConfig::Fields(engine::FieldVisitor& f) {
    f("Label", Label);
    f("Material", Material);
    f("ShaderFieldName", ShaderFieldName);
}

void PaletteSettings::Fields(engine::FieldVisitor& f) {
    f("colorConfig", colorConfig);
    f("textureConfig", textureConfig);
    f("floatConfig", floatConfig);
}
