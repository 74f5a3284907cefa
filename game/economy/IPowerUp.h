#pragma once
// A power-up pickup on the track (layer Interactable): the player's ball calls OnPickupPower
// when it flies through the pickup's trigger.
#include "engine/core/Component.h"
#include "game/economy/PowerUp.h"

class IPowerUp : public engine::Component {
public:
    virtual PowerUp PowerType() const = 0;
    virtual void OnPickupPower() = 0;
};
