/*
 * Subscribes to the inventory's OnItemBought while enabled and adds one per event, whichever item
 * it was.
 */
#include "game/economy/SkinUnlockMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/economy/InventoryController.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(SkinUnlockMission)

void SkinUnlockMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (InventoryController* inventory = sdk ? sdk->GetManager<InventoryController>() : nullptr)
        m_Subscription = inventory->OnItemBought.Subscribe({this, &SkinUnlockMission::OnItemBought});
}

void SkinUnlockMission::OnDisable() {
    m_Subscription.Reset();
}

void SkinUnlockMission::OnItemBought(InventoryItem*) {
    // The subscription follows enabling, not the mission state, so purchases made outside the
    // active state have to be filtered here.
    if (CurrentMissionState == State::Active) Count(1, true);
}
