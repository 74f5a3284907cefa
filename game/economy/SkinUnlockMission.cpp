#include "game/economy/SkinUnlockMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/economy/InventoryController.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(SkinUnlockMission)

void SkinUnlockMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_InventoryController = sdk ? sdk->GetManager<InventoryController>() : nullptr;
    if (InventoryController* inventory = m_InventoryController.Get())
        inventory->OnItemBought.AddListener({this, &SkinUnlockMission::OnItemBought});
}

void SkinUnlockMission::OnDisable() {
    if (InventoryController* inventory = m_InventoryController.Get())
        inventory->OnItemBought.RemoveListener({this, &SkinUnlockMission::OnItemBought});
}

void SkinUnlockMission::OnItemBought(InventoryItem*) {
    if (CurrentMissionState == State::Active) Count(1, true);
}
