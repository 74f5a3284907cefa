/*
 * Registers the component and exposes its default blend and clock choice as named data fields.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(CameraBrain)

void CameraBrain::Fields(FieldVisitor& f) {
    f("m_DefaultBlend", m_DefaultBlend);
    f("m_IgnoreTimeScale", m_IgnoreTimeScale);
}

}  // namespace engine
