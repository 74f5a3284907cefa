/*
 * Loads the two switches through DBManager at Init, keeps the working copy in m_Payload and hands
 * the whole record back to DBManager on each setter call. Init also links the settings button to
 * the SettingsHandler on the popup object. The getters read memory only, so until Init has run
 * they answer with the defaults, both on.
 */
#include "game/presentation/SettingsManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/SettingsHandler.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SettingsManager)

void SettingsManager::Payload::Fields(engine::FieldVisitor& f) {
    f("PlayHaptic", PlayHaptic);
    f("PlaySound", PlaySound);
}

void SettingsManager::Fields(engine::FieldVisitor& f) {
    f("m_Popup", m_Popup);
    f("m_Button", m_Button);
}

void SettingsManager::Init() {
    m_DBManager = VexloSDK::Instance()->GetManager<DBManager>();
    if (DBManager* db = m_DBManager.Get()) {
        m_Payload = db->GetPayload(DBKey(), Payload{});
    } else {
        engine::Log::Error("SettingsManager: no DBManager is registered; the switches will not be kept");
    }
    LogSwitches();
    // The button opens and closes the panel that the popup's handler keeps.
    engine::GameObject* button = m_Button.Get();
    engine::GameObject* popup = m_Popup.Get();
    // Each lookup tolerates null, so a setup without the button, the popup or either component
    // gets no click link and the rest of Init still holds.
    auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
    auto* handler = popup ? popup->GetComponent<SettingsHandler>() : nullptr;
    if (click && handler)
        click->AddListener([ref = engine::Ref<SettingsHandler>(handler)] {
            // The listener keeps a Ref and resolves it on each click, so a handler that has become
            // null is skipped.
            if (SettingsHandler* h = ref.Get()) h->OnClick();
        });
}

void SettingsManager::SetCanPlayHaptik(bool value) {
    m_Payload.PlayHaptic = value;
    Save();
}

void SettingsManager::SetCanPlaySound(bool value) {
    m_Payload.PlaySound = value;
    Save();
}

void SettingsManager::Save() {
    // Without a DBManager the change lives in m_Payload alone and lasts for this run; it is logged
    // either way.
    if (DBManager* db = m_DBManager.Get()) db->SetPayload(DBKey(), m_Payload);
    LogSwitches();
}

void SettingsManager::LogSwitches() const {
    // Tools and tests read the switches a run started with, and each change, from the log.
    engine::Runtime::Get()
        .events()
        .Write("settings")
        .Bool("PlayHaptic", m_Payload.PlayHaptic)
        .Bool("PlaySound", m_Payload.PlaySound);
}

void SettingsManager::SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace Vexlo::Tech
