/*
 * Registers one shop tab's data as an asset and completes its items after loading.
 */
#include "game/economy/InventoryCollection.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(InventoryCollection)

void InventoryCollection::Fields(engine::FieldVisitor& f) {
    f("InventorySet", InventorySet);
    f("CollectionCategory", CollectionCategory);
    f("ComingSoon", ComingSoon);
    f("TabButtonSprite", TabButtonSprite);
    f("PanelSprite", PanelSprite);
    f("InventoryItems", InventoryItems);
}

void InventoryCollection::OnLoaded() {
    // Stamps the collection's set on its items, so both agree before ownership is checked.
    for (InventoryItem& item : InventoryItems) item.ItemSet = InventorySet;
}
