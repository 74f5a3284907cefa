#pragma once
// A trigger volume on the track that tells a computer ball what to do at an obstacle: aim at it,
// hold on until the next helper, hold on for a while, or keep moving. An ENTRY helper opens the
// interaction, an EXIT helper closes it. A ball entering it takes it as its pending helper.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/EnumTraits.h"

class IObstacle;

enum class AIInteractionType : int32_t {
    BasicAim = 0,
    WaitTillNextCollision = 1,
    WaitForSeconds = 2,
    ContinuousMovement = 3
};
ENGINE_ENUM(AIInteractionType, BasicAim, WaitTillNextCollision, WaitForSeconds, ContinuousMovement)

class AIHelper : public engine::Component {
public:
    enum class AIHelperType : int32_t { ENTRY = 0, EXIT = 1 };

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // A computer hook latched on the obstacle: the helper of a one-time obstacle is used up.
    void OnAIInteract();
    // The obstacle's scene object (none when the helper names no obstacle).
    IObstacle* Obstacle() const { return obstacle.Get(); }

    AIHelperType ThisHelperType = AIHelperType::ENTRY;
    AIInteractionType ThisAIInteractionType = AIInteractionType::BasicAim;
    engine::Ref<IObstacle> obstacle;
    float WaitTimeForBall = 1.f;  // seconds of the timed hold
};
ENGINE_ENUM(AIHelper::AIHelperType, ENTRY, EXIT)
