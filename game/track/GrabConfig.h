#pragma once
// One coin line of a level: grab resources of one currency at stored local positions. The level
// builds the line with Init; PlaceObjects is the layout tool that fills the positions along
// local +z, the height following Curve.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/Bindings.h"
#include "game/track/BallRef.h"

class GameConfig;

class GrabConfig : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    // Remembers the player's ball and creates one grab resource per stored position, in order.
    // A currency without a template in the object database places nothing and is reported.
    void Init(GameConfig& gameConfig);
    // Lays out positions at t = 0, 1/NumberOfObjects, ... while t <= 1 (a single-precision sum).
    void PlaceObjects();

    IBall* PlayerBall() const { return m_PlayerBall.Get(); }

    int GrabConfigIndex = 0;  // set by nobody in the game
    std::vector<engine::Vec3> GrabObjectPositions;
    Vexlo::Tech::Bindings::Currency ResourceKey = Vexlo::Tech::Bindings::Currency::Coin;
    engine::AnimationCurve Curve;
    float DistanceMultiplier = 1.f;
    int NumberOfObjects = 5;

private:
    BallRef m_PlayerBall;
};
