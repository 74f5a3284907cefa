/*
 * Shows the current progress object under a holder and swaps it when the merge manager reports an
 * upgrade. Start puts up the first model; from then on the subscription made in OnEnable calls
 * OnObjectUpgraded, which shrinks the old model and pops the new one in. Update also ties two keys
 * to the manager: A spawns chests and H shows the merge screen.
 */
#include "game/merge/TruckMergeHandler.h"

#include <SDL_keycode.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "game/merge/MergeManager.h"

ENGINE_COMPONENT(TruckMergeHandler)

void TruckMergeHandler::Fields(engine::FieldVisitor& f) {
    f("m_MergeManager", m_MergeManager);
    f("m_VisualHolder", m_VisualHolder);
    f("m_ShrinkFactor", m_ShrinkFactor, 0.f, 1e6f);
    f("m_ShrinkSeconds", m_ShrinkSeconds, 0.f, 1e6f);
    f("m_PunchAmount", m_PunchAmount, 0.f, 1e6f);
    f("m_PunchSeconds", m_PunchSeconds, 0.f, 1e6f);
    f("m_PunchVibrato", m_PunchVibrato, 0, 1000000);
    f("m_PunchElasticity", m_PunchElasticity, 0.f, 1e6f);
}

// The shown model is whichever child comes first under the holder, so nothing else should be
// placed ahead of it there.
engine::Transform* TruckMergeHandler::ShownObject() const {
    const engine::Transform* holder = m_VisualHolder.Get();
    if (!holder || holder->gameObject()->children().empty()) return nullptr;
    return holder->gameObject()->children().front()->transform();
}

void TruckMergeHandler::Start() {
    if (MergeManager* manager = m_MergeManager.Get()) ShowTemplate(manager->GetCurrentProgressObject());
}

void TruckMergeHandler::OnEnable() {
    MergeManager* manager = m_MergeManager.Get();
    // An active subscription is kept, so a second OnEnable cannot make each upgrade arrive twice.
    if (!manager || m_Upgraded.Active()) return;
    m_Upgraded = manager->OnObjectUpgraded.Subscribe({this, &TruckMergeHandler::OnObjectUpgraded});
}

// Drops the subscription, so no upgrades arrive while disabled and the next OnEnable can subscribe
// again.
void TruckMergeHandler::OnDisable() {
    m_Upgraded.Reset();
}

void TruckMergeHandler::ShowTemplate(const engine::Template* tpl) {
    engine::Transform* holder = m_VisualHolder.Get();
    if (!tpl || !holder) return;
    engine::Instantiate(*tpl, holder);
}

void TruckMergeHandler::OnObjectUpgraded(engine::Template* newTemplate) {
    engine::Transform* shown = ShownObject();
    // With nothing to shrink, the new model appears straight away, without the pop.
    if (!shown) {
        ShowTemplate(newTemplate);
        return;
    }
    // Shrink the old one away, then the new one pops in its place.
    engine::Ref<TruckMergeHandler> self(this);
    // Refs, because the handler or the old model may be destroyed before the shrink ends.
    engine::Ref<engine::GameObject> old(shown->gameObject());
    const engine::Template* next = newTemplate;
    engine::Tweens::Scale(shown, shown->localScale() * m_ShrinkFactor, m_ShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, old, next] {
            TruckMergeHandler* h = self.Get();
            if (!h) return;
            // The old model goes before the new one is made, so that the new one becomes the
            // holder's first child and ShownObject finds it at the next upgrade.
            if (engine::GameObject* o = old.Get()) engine::Runtime::Get().DestroyImmediate(o);
            engine::Transform* holder = h->m_VisualHolder.Get();
            // With no next template the old model is still removed and the holder stays empty.
            if (!next || !holder) return;
            engine::GameObject* shownNow = engine::Instantiate(*next, holder);
            engine::Tweens::PunchScale(shownNow->transform(), engine::Vec3(h->m_PunchAmount),
                                       h->m_PunchSeconds, h->m_PunchVibrato, h->m_PunchElasticity);
        });
}

// Asks the manager for one more chest with the fixed debug time and coin count; without a manager
// it does nothing.
void TruckMergeHandler::AddNewChest() {
    if (MergeManager* manager = m_MergeManager.Get())
        manager->IncrementChestCount(DEBUG_CHEST_SECONDS, DEBUG_CHEST_COINS);
}

void TruckMergeHandler::SpawnChests() {
    if (MergeManager* manager = m_MergeManager.Get()) manager->SpawnChests();
}

void TruckMergeHandler::Update() {
    const auto* input = engine::Runtime::Get().GetSubsystem<engine::InputSystem>();
    // Without an input subsystem the keys are simply not read.
    if (!input) return;
    if (input->KeyPressedThisFrame(SDLK_a)) SpawnChests();
    if (input->KeyPressedThisFrame(SDLK_h))
        if (MergeManager* manager = m_MergeManager.Get()) manager->Show();
}
