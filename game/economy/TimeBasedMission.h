#pragma once
// Counts seconds played while it is active, towards a goal given in minutes. The part-second not
// yet counted is kept in the preference "TimePlayed" when the application quits.
#include "game/economy/IMission.h"

class TimeBasedMission : public IMission {
public:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    int Goal() const override { return EventsRequiredForCompletion * 60; }

protected:
    void OnMarkComplete() override;

private:
    float m_Accumulator = 0.f;
};
