#pragma once
// The race's finish line: a trigger that tells the race standings when the player's ball crosses
// (once) and when a computer ball does (every time; the standings rank each ball once).
#include "engine/core/Component.h"

class RaceManager;

class FinishRace : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool HasBeenCrossed() const { return m_HasBeenCrossed; }

private:
    engine::Ref<RaceManager> m_RaceManager;
    bool m_HasBeenCrossed = false;
};
