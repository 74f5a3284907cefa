/*
 * Recolours interface images from the palette in force, once on enabling and again at each
 * level-loaded event until disabled. The palette is looked up afresh each time through the manager
 * found in OnEnable, so a palette change shows at the next event.
 */
#include "game/levels/PaletteCustomSettingsHelper.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Bindings.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/Palette.h"
#include "game/levels/PaletteManager.h"

ENGINE_COMPONENT(PaletteCustomSettingsHelper)

using Vexlo::Tech::Bindings;

void PaletteCustomSettingsHelper::Config::Fields(engine::FieldVisitor& f) {
    f("Label", Label);
    f("ImageUI", ImageUI);
}

void PaletteCustomSettingsHelper::Fields(engine::FieldVisitor& f) {
    f("Configs", Configs);
}

void PaletteCustomSettingsHelper::OnEnable() {
    Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing();
    // Without the SDK the helper neither colours nor listens until it is enabled again.
    if (!sdk) return;
    m_PaletteManager = sdk->GetManager<PaletteManager>();
    if (Vexlo::Tech::EventManager* events = sdk->GetManager<Vexlo::Tech::EventManager>())
        m_LevelLoaded = events->Listen(Bindings::Events::OnLevelLoaded,
                                       {this, &PaletteCustomSettingsHelper::OnLevelLoaded});
    // Covers a helper enabled after the level-loaded event has already gone out.
    ApplyCurrentPalette();
}

void PaletteCustomSettingsHelper::OnDisable() {
    // Drops the listener so a disabled helper gets no more events; OnEnable makes a new one.
    m_LevelLoaded.Reset();
}

void PaletteCustomSettingsHelper::OnLevelLoaded(const std::any&) {
    ApplyCurrentPalette();
}

void PaletteCustomSettingsHelper::ApplyCurrentPalette() {
    PaletteManager* palettes = m_PaletteManager.Get();
    Palette* palette = palettes ? palettes->CurrentPalette() : nullptr;
    // With no manager or no palette applied yet, the images keep their colours until the next
    // event.
    if (!palette) return;
    for (const Config& c : Configs) {
        const Palette::ColorConfig* setting = palette->GetCustomSettingFor(c.Label);
        // An empty image reference or a label the palette lacks skips just this entry.
        if (engine::UIImage* image = c.ImageUI.Get(); image && setting) image->SetColor(setting->Color);
    }
}
