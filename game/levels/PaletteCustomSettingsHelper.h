#pragma once
// Tints interface images with the current palette's custom colours: each config names a label of
// the palette's CustomSettings and the image to colour; applied whenever a level is loaded (the
// palette is applied before that), and once when the helper is enabled.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {
class UIImage;
}
namespace Vexlo::Tech {
class EventManager;
}
class PaletteManager;

class PaletteCustomSettingsHelper : public engine::Component {
public:
    struct Config {
        std::string Label;
        engine::Ref<engine::UIImage> ImageUI;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    // Colours every image whose label the current palette has; the rest keep their colour.
    void ApplyCurrentPalette();

    std::vector<Config> Configs;

private:
    void OnLevelLoaded(const std::any& data);
    engine::Ref<PaletteManager> m_PaletteManager;
    engine::Subscription m_LevelLoaded;
};
