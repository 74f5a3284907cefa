/*
 * Registers the shop catalogue as an asset type and names its serialized fields.
 */
#include "game/economy/Inventory.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(Inventory)

void Inventory::Fields(engine::FieldVisitor& f) {
    f("m_CurrencyImage", m_CurrencyImage);
    f("m_InventoryCollections", m_InventoryCollections);
}
