#include "game/race/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/BaseGameManager.h"
#include "game/race/CheckpointManager.h"

ENGINE_COMPONENT(Checkpoint)

void Checkpoint::Fields(engine::FieldVisitor& f) {
    f("m_BallSpawnLocalPosTM", m_BallSpawnLocalPosTM);
    f("m_CheckpointParticle", m_CheckpointParticle);
    f("m_CheckpointDisplayPlane", m_CheckpointDisplayPlane);
}

void Checkpoint::Awake() {
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        m_CheckpointManager = root->GetManager<CheckpointManager>();
}

engine::Vec3 Checkpoint::GetBallSpawnPos() const {
    if (engine::Transform* t = m_BallSpawnLocalPosTM.Get()) return t->position();
    return transform()->position();
}

void Checkpoint::ActivateCheckpoint() {
    if (engine::GameObject* p = m_CheckpointParticle.Get()) p->SetActive(false);
    if (engine::GameObject* p = m_CheckpointDisplayPlane.Get()) p->SetActive(false);
}
