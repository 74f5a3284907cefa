/*
 * Exposes the camera settings; derived areas decide what entering and leaving do.
 */
#include "game/track/IInteractionArea.h"

#include "engine/data/FieldVisitor.h"

void IInteractionArea::Fields(engine::FieldVisitor& f) {
    f("HasCustomCam", HasCustomCam);
    f("InteractionCam", InteractionCam);
}
