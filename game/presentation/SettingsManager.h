#pragma once
// The player's two switches (vibration, sound), kept in the save file under
// GAME_SETTING_PAYLOAD_KEY and stored again on every change; also shows and hides the settings
// popup and the settings button, which live under this manager so they survive scene loads.
#include <string>

#include "engine/core/Component.h"
#include "game/framework/IVexloManager.h"

namespace Vexlo::Tech {

class DBManager;

class SettingsManager : public engine::Component, public IVexloManager {
public:
    static constexpr const char* GAME_SETTING_PAYLOAD_KEY = "GAME_SETTING_PAYLOAD_KEY";

    // The persisted record; its field names are the stored form.
    struct Payload {
        bool PlayHaptic = true;
        bool PlaySound = true;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;

    bool CanPlayHaptik() const { return m_Payload.PlayHaptic; }
    void SetCanPlayHaptik(bool value);
    bool CanPlaySound() const { return m_Payload.PlaySound; }
    void SetCanPlaySound(bool value);

    void ShowPopup() { SetObjectActive(m_Popup, true); }
    void HidePopup() { SetObjectActive(m_Popup, false); }
    void ShowButton() { SetObjectActive(m_Button, true); }
    void HideButton() { SetObjectActive(m_Button, false); }

    static std::string DBKey() { return GAME_SETTING_PAYLOAD_KEY; }

private:
    static void SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active);
    void Save();
    void LogSwitches() const;

    engine::Ref<engine::GameObject> m_Popup;
    engine::Ref<engine::GameObject> m_Button;
    Payload m_Payload;
    engine::Ref<DBManager> m_DBManager;
};

}  // namespace Vexlo::Tech
