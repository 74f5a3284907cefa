#pragma once
// How the shop's preview presents the items of one set: entered when such an item is shown,
// updated every frame, exited when another set's item replaces it. Handlers are components on
// the displayer's children.
#include "game/economy/InventorySet.h"

class InventoryDisplayer;

class IInventoryDisplayHandler {
public:
    virtual ~IInventoryDisplayHandler() = default;
    virtual InventorySet HandledSet() const = 0;
    virtual void Initialize(InventoryDisplayer& displayer) = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate(float dt) = 0;
    virtual void OnExit() = 0;
};
