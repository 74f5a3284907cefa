#pragma once
// The trash icon on the merge screen: open while an object is held, closed otherwise. The drop
// target itself is a collider tagged "Trash" in the board's scene.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UIImage;
}

class TrashArea : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OpenTrash();
    void CloseTrash();
    bool IsOpen() const { return m_IsOpen; }

private:
    engine::Ref<engine::UIImage> m_TrashImage;
    std::string m_TrashOpen;    // sprite path
    std::string m_TrashClosed;  // sprite path
    bool m_IsOpen = false;
};
