/*
 * Binds a shop item's fields to its data; IsItemBought stays out because ownership is run-time
 * state.
 */
#include "game/economy/InventoryItem.h"

#include "engine/data/FieldVisitor.h"

void InventoryItem::Fields(engine::FieldVisitor& f) {
    f("ItemSet", ItemSet);
    f("ItemId", ItemId);
    f("Icon", Icon);
    f("DisplayModel", DisplayModel);
    f("ByRV", ByRV);
    f("Free", Free);
    f("Cost", Cost);
    f("SkinMaterial", SkinMaterial);
    f("TrailGradient", TrailGradient);
}
