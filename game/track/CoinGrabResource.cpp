#include "game/track/CoinGrabResource.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/SphereCollider.h"

ENGINE_COMPONENT(CoinGrabResource)

void CoinGrabResource::Fields(engine::FieldVisitor& f) {
    IGrabResource::Fields(f);
    f("m_SphereCollider", m_SphereCollider);
}

void CoinGrabResource::Grab(IBall& ball) {
    StartCollection(ball);
}

void CoinGrabResource::OnMagnetPowerInteraction(bool powerStatus, float magnetColliderRadius) {
    if (engine::SphereCollider* sphere = m_SphereCollider.Get())
        sphere->SetRadius(powerStatus ? magnetColliderRadius : DEFAULT_PICKUP_RADIUS);
}
