#pragma once
// Applying a palette: labels are looked up in the settings map and each value goes to its
// material property; then fog, ambient light and sky.
#include <map>
#include <string>

#include "game/levels/PaletteSettings.h"

class IMaterialPropertySink;
class Palette;

struct PaletteUtil {
    using LabelMap = std::map<std::string, PaletteSettings::MaterialConfig>;
    // Every colour, then texture, then float entry by label; a later label replaces an earlier.
    static void LoadDictiononaryFromSettings(const PaletteSettings& settings, LabelMap& map);
    // A label the map lacks throws a ContentError naming the palette file and the entry.
    static void ApplyPalette(const Palette& palette, const LabelMap& map, IMaterialPropertySink& sink);
};
