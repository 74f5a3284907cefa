/*
 * Registers the track-piece base component and reads the GameConfig reference a piece may carry.
 */
#include "game/levels/ILevelObject.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/levels/GameConfig.h"

ENGINE_COMPONENT(ILevelObject)

void ILevelObject::Fields(engine::FieldVisitor& f) {
    f("m_GameConfig", m_GameConfig);
}
