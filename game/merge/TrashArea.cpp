/*
 * Switches the trash icon between its open and closed sprites. The open flag is set before the
 * image is looked up, so IsOpen is right even when no image is set.
 */
#include "game/merge/TrashArea.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(TrashArea)

void TrashArea::Fields(engine::FieldVisitor& f) {
    f("m_TrashImage", m_TrashImage);
    f("m_TrashOpen", m_TrashOpen);
    f("m_TrashClosed", m_TrashClosed);
}

void TrashArea::OpenTrash() {
    m_IsOpen = true;
    if (engine::UIImage* image = m_TrashImage.Get()) image->SetSpritePath(m_TrashOpen);
}

void TrashArea::CloseTrash() {
    m_IsOpen = false;
    if (engine::UIImage* image = m_TrashImage.Get()) image->SetSpritePath(m_TrashClosed);
}
